#include "base/debugLog.h"

int main() {
    debugLog("The player's process entry is not built yet.");
    return 0;
}
