#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One block of an effect or material script: `type [name...] { ... }` with
// its property lines (`name value...`) and the blocks nested in it, in file
// order.
struct ParticleScriptBlock {
    using Property = std::pair<std::string, std::vector<std::string>>;

    std::string type;
    std::vector<std::string> names;
    std::vector<Property> properties;
    std::vector<ParticleScriptBlock> children;

    // The values of the first property of that name, or null.
    const std::vector<std::string>* find(const std::string& name) const;
    // The first property of that name here or in any block below, or null.
    const std::vector<std::string>* findDeep(const std::string& name) const;
};

// Reads the brace-structured text into its top-level blocks (the children of
// the returned root). A line is a property, or the header of a block when
// the next token is "{". "//" starts a comment. Blocks nest at most
// kMaxDepth deep. False, with the reason, on unbalanced braces or deeper
// nesting.
class ParticleScript {
public:
    static constexpr int kMaxDepth = 32;

    static bool parse(const std::string& text, ParticleScriptBlock* root, std::string* error);
};

}  // namespace engine
