/*
 * Returns the application delegate's script context as a base script context; null without a
 * delegate or for another kind of context.
 */
#include "objects/QVPScriptContext.h"

#include "app/QVApplicationScript.h"
#include "app/QVPAppDelegate.h"
#include "script/QVBaseScriptContext.h"

QVBaseScriptContext* applicationScriptContext() {
    QVPAppDelegate* delegate = QVPAppDelegate::getInstance();
    if (!delegate) return nullptr;
    return dynamic_cast<QVBaseScriptContext*>(delegate->scriptContext());
}
