#include <malloc.h>

#include <memory>

#include "app/QVApplicationScript.h"
#include "app/QVPAppDelegate.h"
#include "desktop/QVProcessEntry.h"
#include "script/QVScriptContext.h"
#include "script/api/QVScriptClassTable.h"

namespace {

// Blocks of a megabyte and more (decoded images, a 3D world's shadow map and
// physics pools) are mapped apart and given back when freed. The C library
// would otherwise raise that limit past the largest block once freed, carve
// the next ones out of its heap and keep their room resident: a step of
// megabytes now and then as worlds are entered and left.
constexpr int kSeparateBlockBytes = 1024 * 1024;

}  // namespace

int main() {
    mallopt(M_MMAP_THRESHOLD, kSeparateBlockBytes);
    QVPAppDelegate delegate;
    delegate.setScriptContextFactory(
        []() -> std::unique_ptr<QVApplicationScript> { return createApplicationScriptContext(); });
    return QVProcessEntry::run(delegate);
}
