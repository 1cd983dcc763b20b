#include "world3d/render/QVShaderSource.h"

#include <string_view>

#include "base/debugLog.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr std::string_view kDirective = "#pragma include ";
constexpr int kMaxIncludeDepth = 16;

std::string readText(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->getStringFromFile(files->fullPathForFilename(path));
}

// Includes reach only files below "shaders/".
bool isSafeName(const std::string& name) {
    // Rejects names that are empty, start with a slash or backslash, contain "..", or contain a
    // colon such as "C:a.glsl".
    return !name.empty() && name.front() != '/' && name.front() != '\\' && name.find("..") == std::string::npos &&
           name.find(':') == std::string::npos;
}

// The directive's line ends at its line feed, or at an earlier CR LF.
std::size_t lineEnd(const std::string& text, std::size_t from) {
    const std::size_t lineFeed = text.find('\n', from);
    const std::size_t crlf = text.find("\r\n", from);
    // In "a\r\nb", the CR LF comes before the line feed, so the name stops before the '\r' and no
    // carriage return ends up in the file name.
    if (crlf != std::string::npos && crlf < lineFeed) return crlf;
    return lineFeed == std::string::npos ? text.size() : lineFeed;
}

std::string resolveIncludes(std::string text, int depth);

// The included text, resolved; empty when it stays unresolved.
std::string includedText(const std::string& name, int depth) {
    if (!isSafeName(name)) return {};
    if (depth >= kMaxIncludeDepth) {
        debugLog("Shader include nested too deeply: %s", name.c_str());
        return {};
    }
    return resolveIncludes(readText("shaders/" + name), depth + 1);
}

std::string resolveIncludes(std::string text, int depth) {
    std::size_t p = text.find(kDirective);
    while (p != std::string::npos) {
        // A directive that does not start a line is skipped; the search goes on one character
        // later.
        if (p != 0 && text[p - 1] != '\n') {
            p = text.find(kDirective, p + 1);
            continue;
        }
        const std::size_t end = lineEnd(text, p);
        const std::string name = text.substr(p + kDirective.size(), end - p - kDirective.size());
        const std::string included = includedText(name, depth);
        // An empty result also covers an included file whose text is empty; in both cases the
        // directive stays.
        if (included.empty()) {
            p = text.find(kDirective, p + 1);
            continue;
        }
        text.replace(p, end - p, included);
        // The search resumes after the inserted text, whose own directives were either resolved
        // already or left unresolved, so none is looked at twice.
        p = text.find(kDirective, p + included.size());
    }
    return text;
}

}  // namespace

std::string loadShaderSource(const std::string& path) { return resolveIncludes(readText(path), 0); }
