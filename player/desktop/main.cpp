#include <memory>

#include "app/QVApplicationScript.h"
#include "app/QVPAppDelegate.h"
#include "desktop/QVProcessEntry.h"
#include "script/QVScriptContext.h"
#include "script/api/QVScriptClassTable.h"

int main() {
    QVPAppDelegate delegate;
    delegate.setScriptContextFactory(
        []() -> std::unique_ptr<QVApplicationScript> { return createApplicationScriptContext(); });
    return QVProcessEntry::run(delegate);
}
