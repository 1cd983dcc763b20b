/*
 * Turns effect and material script text into a tree of blocks. The text is first cut into tokens:
 * words, single braces, and one end-of-line marker for each source line, with everything after
 * "//" removed. The parser then reads statements from those tokens, recursing into a child block
 * whenever a statement's words are followed by "{". Block lookups search properties in file order
 * and take the first match.
 */
#include "engine/3d/ParticleScript.h"

#include <cstddef>
#include <sstream>

namespace engine {

namespace {

// A word, a brace, or the end of a line.
struct Token {
    // The text of a word or brace; empty on an end-of-line token.
    std::string text;
    // The 1-based source line, used only in error messages.
    int line = 0;
    bool lineEnd = false;
};

// A brace is its own token even when it touches a word, so "emitter Box{" gives "emitter", "Box",
// "{" and then the line end.
void splitWords(const std::string& line, int number, std::vector<Token>* tokens) {
    std::string word;
    auto flush = [&] {
        if (!word.empty()) tokens->push_back({word, number, false});
        word.clear();
    };
    for (char c : line) {
        if (c == '{' || c == '}') {
            flush();
            tokens->push_back({std::string(1, c), number, false});
        } else if (c == ' ' || c == '\t' || c == '\r') {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    // Every line, even a blank one, ends with this marker, and the marker is what ends a
    // property's words.
    tokens->push_back({"", number, true});
}

std::vector<Token> tokenize(const std::string& text) {
    std::vector<Token> tokens;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // "//" cuts the rest of the line wherever it appears, even inside a word.
        size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        splitWords(line, number, &tokens);
    }
    return tokens;
}

class Parser {
public:
    Parser(std::vector<Token> tokens, std::string* error) : tokens_(std::move(tokens)), error_(error) {}

    bool parseAll(ParticleScriptBlock* root) {
        if (!parseBody(root, 0)) return false;
        // parseBody stops at any "}" it does not own, so tokens left over at the top level can
        // only begin with a stray "}".
        if (at_ < tokens_.size()) return fail("'}' without a block to close");
        return true;
    }

private:
    bool fail(const std::string& reason) {
        // Reports the line of the current token; at the end of input (an unclosed block) it
        // reports the last token's line, and 0 when there are no tokens.
        int line = at_ < tokens_.size() ? tokens_[at_].line : (tokens_.empty() ? 0 : tokens_.back().line);
        if (error_) *error_ = "line " + std::to_string(line) + ": " + reason;
        return false;
    }
    void skipLineEnds() {
        while (at_ < tokens_.size() && tokens_[at_].lineEnd) ++at_;
    }
    bool atText(const char* text) const { return at_ < tokens_.size() && tokens_[at_].text == text; }

    // Statements until a "}" (left for the caller) or the end.
    bool parseBody(ParticleScriptBlock* block, int depth) {
        for (skipLineEnds(); at_ < tokens_.size() && !atText("}"); skipLineEnds()) {
            if (atText("{")) return fail("'{' without a block name");
            if (!parseStatement(block, depth)) return false;
        }
        return true;
    }

    bool parseStatement(ParticleScriptBlock* block, int depth) {
        std::vector<std::string> words;
        while (at_ < tokens_.size() && !tokens_[at_].lineEnd && !atText("{") && !atText("}"))
            words.push_back(tokens_[at_++].text);
        // The "{" may sit on a later line, so line ends are skipped to look for it; if it is not
        // there the position is restored and the words become a property, e.g. "rate 20" gives
        // ("rate", {"20"}).
        size_t afterWords = at_;
        skipLineEnds();
        if (!atText("{")) {
            at_ = afterWords;
            block->properties.emplace_back(words.front(), std::vector<std::string>(words.begin() + 1, words.end()));
            return true;
        }
        // A top-level block is at depth 1, so at most 32 levels of blocks can nest.
        if (depth + 1 > ParticleScript::kMaxDepth) return fail("blocks nest deeper than 32");
        ++at_;
        ParticleScriptBlock child;
        child.type = words.front();
        child.names.assign(words.begin() + 1, words.end());
        if (!parseBody(&child, depth + 1)) return false;
        // parseBody only returns without a "}" when the tokens run out.
        if (!atText("}")) return fail("a block of type '" + child.type + "' is not closed");
        ++at_;
        block->children.push_back(std::move(child));
        return true;
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
    std::string* error_;
};

}  // namespace

// A linear scan, so for duplicate names the earliest line wins.
const std::vector<std::string>* ParticleScriptBlock::find(const std::string& name) const {
    for (const auto& [key, values] : properties)
        if (key == name) return &values;
    return nullptr;
}

// Depth-first: this block's own properties come before any child's, and children are searched in
// file order.
const std::vector<std::string>* ParticleScriptBlock::findDeep(const std::string& name) const {
    if (const auto* values = find(name)) return values;
    for (const auto& child : children)
        if (const auto* values = child.findDeep(name)) return values;
    return nullptr;
}

bool ParticleScript::parse(const std::string& text, ParticleScriptBlock* root, std::string* error) {
    *root = ParticleScriptBlock{};
    return Parser(tokenize(text), error).parseAll(root);
}

}  // namespace engine
