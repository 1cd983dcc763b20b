/*
 * Keeps an owner's place on the current runtime's root-owner list; both calls check listed_ first,
 * so joining or leaving twice does nothing.
 */
#include "script/QVScriptRootOwner.h"

#include "script/QVScriptRuntime.h"

QVScriptRootOwner::~QVScriptRootOwner() { notHoldingRoots(); }

void QVScriptRootOwner::holdingRoots() {
    if (listed_) return;
    if (QVScriptRuntime* runtime = QVScriptRuntime::current()) runtime->addRootOwner(this);
}

void QVScriptRootOwner::notHoldingRoots() {
    if (!listed_) return;
    if (QVScriptRuntime* runtime = QVScriptRuntime::current()) runtime->removeRootOwner(this);
}
