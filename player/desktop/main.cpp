#include "app/QVPAppDelegate.h"
#include "desktop/QVProcessEntry.h"

int main() {
    QVPAppDelegate delegate;
    return QVProcessEntry::run(delegate);
}
