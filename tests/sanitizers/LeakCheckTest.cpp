// The sanitized programs' own settings, checked where they matter: the leak
// check must survive the threads a GL driver leaves running, and a library
// stays loaded until the check, so that its leaks are reported under its name.
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

class LoadedModule {
public:
    LoadedModule() : handle_(dlopen(QV_DYNAMIC_TLS_MODULE, RTLD_NOW | RTLD_LOCAL)) {}

    void* handle() const { return handle_; }

    template <class Function>
    Function* function(const char* name) const {
        return reinterpret_cast<Function*>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

}  // namespace

// Each thread's block of a run-time loaded library comes from malloc; the
// runtime's old guess at its bounds read a stray header and sent the leak
// check's tracer to an unmapped address ("Tracer caught signal 11").
TEST(LeakCheck, RunsWithManyThreadsHoldingRunTimeThreadLocalBlocks) {
    LoadedModule module;
    ASSERT_NE(module.handle(), nullptr) << dlerror();
    auto* hold = module.function<void*()>("qvHoldThreadBlock");
    auto* release = module.function<void()>("qvReleaseThreadBlock");
    ASSERT_NE(hold, nullptr);
    ASSERT_NE(release, nullptr);
    hold();
    // The threads live on through the check, as a driver's do until exit.
    std::promise<void> checked;
    std::shared_future<void> done = checked.get_future().share();
    std::vector<std::thread> threads;
    std::vector<std::future<void>> held;
    for (int i = 0; i < 32; ++i) {
        auto ready = std::make_shared<std::promise<void>>();
        held.push_back(ready->get_future());
        threads.emplace_back([hold, release, ready, done] {
            hold();
            ready->set_value();
            done.wait();
            release();
        });
    }
    for (std::future<void>& f : held) f.wait();
    // Blocks held only by thread-local storage are not leaks.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    checked.set_value();
    for (std::thread& thread : threads) thread.join();
}

TEST(LeakCheck, ALibraryUnloadingAnotherLeavesItLoaded) {
    LoadedModule module;
    ASSERT_NE(module.handle(), nullptr) << dlerror();
    auto* unload = module.function<int(void*)>("qvUnload");
    ASSERT_NE(unload, nullptr);
    EXPECT_EQ(unload(module.handle()), 0);
    EXPECT_NE(dlopen(QV_DYNAMIC_TLS_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr);
}
