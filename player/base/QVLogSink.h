#pragma once

#include <functional>
#include <string_view>

// Where log lines go: standard error, the message and its line break in one
// write so that lines from the loading thread never interleave with others.
class QVLogSink {
public:
    using Capture = std::function<void(std::string_view)>;

    static void write(std::string_view message);

    // Lines also go to the capture while one is set (tests read the log this way).
    static void setCapture(Capture capture);
};
