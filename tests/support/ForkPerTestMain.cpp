// The test program's main: it runs each selected test in a child forked from
// a process that has run no test, so every test still starts with fresh
// singletons (the script engine, for one, starts once a process) while the
// program's start (loading its libraries, and the sanitizers' start-up where
// they are built in) is paid once a suite. A child ends through _exit(): the
// exit handlers of a large sanitized program cost more than most tests, and
// under the sanitizers the leak check runs for each test of the code they
// guard (QV_LEAK_CHECKED_TESTS), on its own.
#include <fnmatch.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// Defined when the program is linked with the sanitizers' runtime.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool matchesAny(const std::vector<std::string>& patterns, const std::string& name) {
    for (const std::string& pattern : patterns) {
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
    }
    return false;
}

// GoogleTest's filter: positive patterns, then optionally '-' and negative ones.
bool selected(const std::string& filter, const std::string& name) {
    const std::size_t dash = filter.find('-');
    const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    if (!matchesAny(split(positive.empty() ? "*" : positive, ':'), name)) return false;
    return !matchesAny(split(negative, ':'), name);
}

// The tests whose leaks are checked: those in the folders listed, by the path
// of their source file. An empty list checks every test.
bool leakChecked(const ::testing::TestInfo& test) {
#ifdef QV_LEAK_CHECKED_TESTS
    const std::vector<std::string> folders = split(QV_LEAK_CHECKED_TESTS, ':');
#else
    const std::vector<std::string> folders;
#endif
    const std::string file = test.file() ? test.file() : "";
    bool listed = false;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        if (file.find(folder) != std::string::npos) return true;
        listed = true;
    }
    return !listed;
}

struct SelectedTest {
    std::string name;
    bool leakChecked;
};

std::vector<SelectedTest> selectedTests() {
    const std::string filter = GTEST_FLAG_GET(filter);
    const bool withDisabled = GTEST_FLAG_GET(also_run_disabled_tests);
    std::vector<SelectedTest> tests;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            const std::string testName = test.name();
            const std::string name = std::string(suite.name()) + "." + testName;
            const bool disabled = name.rfind("DISABLED_", 0) == 0 || testName.rfind("DISABLED_", 0) == 0;
            if ((withDisabled || !disabled) && selected(filter, name)) tests.push_back({name, leakChecked(test)});
        }
    }
    return tests;
}

[[noreturn]] void runInChild(const SelectedTest& test) {
    GTEST_FLAG_SET(filter, test.name);
    int status = RUN_ALL_TESTS();
    if (__lsan_do_recoverable_leak_check && test.leakChecked && __lsan_do_recoverable_leak_check() != 0) {
        std::printf("[  LEAKED  ] %s\n", test.name.c_str());
        status = 1;
    }
    std::fflush(nullptr);
    std::cout.flush();
    _exit(status);
}

long long milliseconds(const timeval& time) {
    return static_cast<long long>(time.tv_sec) * 1000 + time.tv_usec / 1000;
}

// True when the test passed: the child ran it and exited with 0.
bool runForked(const SelectedTest& test) {
    const std::string& name = test.name;
    std::fflush(nullptr);
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) runInChild(test);
    if (child < 0) {
        std::perror("fork");
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return false;
        }
    }
    if (WIFSIGNALED(status)) std::printf("[  FORKED  ] %s ended by signal %d\n", name.c_str(), WTERMSIG(status));
    // The processor time includes the programs the test ran and waited for, such
    // as a headless player: what a test costs a busy machine, where wall time misleads.
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("[  FORKED  ] %s: %lld ms, %lld ms processor\n", name.c_str(), static_cast<long long>(wall.count()),
                milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    const std::vector<SelectedTest> tests = selectedTests();
    std::vector<std::string> failed;
    for (const SelectedTest& test : tests) {
        if (!runForked(test)) failed.push_back(test.name);
    }
    std::printf("[  FORKED  ] %zu tests, each in a process of its own; %zu failed\n", tests.size(), failed.size());
    for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
    return failed.empty() ? 0 : 1;
}
