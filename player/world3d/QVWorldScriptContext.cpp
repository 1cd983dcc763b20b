/*
 * Returns the delegate's script context as a base script context; null without a delegate or when
 * the cast fails.
 */
#include "world3d/QVWorldScriptContext.h"

#include "app/QVApplicationScript.h"
#include "app/QVPAppDelegate.h"
#include "script/QVBaseScriptContext.h"

QVBaseScriptContext* worldScriptContext() {
    QVPAppDelegate* delegate = QVPAppDelegate::getInstance();
    return delegate ? dynamic_cast<QVBaseScriptContext*>(delegate->scriptContext()) : nullptr;
}
