// A library loaded at run time whose thread-local block is made on first use
// in each thread, as the GL driver's and LLVM's are, and which unloads a
// library the way SDL does. Built only in the sanitized configuration.
#include <dlfcn.h>
#include <stdlib.h>

static __thread void* block;

// Gives the calling thread its own block, held only by thread-local storage.
void* qvHoldThreadBlock(void) {
    if (!block) block = malloc(100);
    return block;
}

void qvReleaseThreadBlock(void) {
    free(block);
    block = NULL;
}

int qvUnload(void* handle) { return dlclose(handle); }
