/*
 * Reads ".obj" text into one indexed triangle mesh in two stages. ObjReader::read splits the text
 * into lines and hands each to ObjParser::parseLine, which fills position, texture-coordinate and
 * normal lists and turns each face into fan triangles of resolved corners. ObjParser::build then
 * lays out one interleaved vertex per distinct (position, texture, normal) triple and indexes the
 * triangles with 16-bit numbers. Problems are thrown as ParseError and caught only in read, which
 * adds the line number, empties the mesh and returns false.
 */
#include "engine/3d/ObjReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/3d/Bundle3D.h"
#include "engine/3d/MeshData.h"
#include "engine/renderer/GLProgram.h"

namespace engine {

namespace {

// 16-bit indices reach vertices 0 to 65535.
constexpr size_t kMaxVertices = 65536;

// A face corner as indices into the element lists read so far; -1 for none.
struct Corner {
    int v = -1;
    int t = -1;
    int n = -1;
    // Orders corners by position, then texture, then normal index, so build's map merges corners
    // that repeat the same triple. Two corners that differ only where one has -1 become separate
    // vertices.
    auto key() const { return std::tie(v, t, n); }
};

// A line's problem, told with its number by the reader.
struct ParseError {
    std::string reason;
};

// Splits on runs of spaces and tabs and never yields an empty word, so a blank line gives no words
// and parseLine skips it. Other whitespace, such as a form feed, stays inside a word.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

float parseFloat(std::string_view word) {
    float value = 0.0f;
    // from_chars takes no leading '+' or whitespace. The end check rejects trailing text such as
    // "1.5x", and isfinite refuses infinities and NaN.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw ParseError{"number does not parse: '" + std::string(word) + "'"};
    return value;
}

// The numbers after the keyword; at least `minimum` of them.
std::vector<float> parseNumbers(const std::vector<std::string_view>& words, size_t minimum) {
    // words always holds the keyword here, so size() - 1 cannot wrap. Numbers past the minimum are
    // parsed too, and each of them must also read.
    if (words.size() - 1 < minimum)
        throw ParseError{"'" + std::string(words[0]) + "' needs " + std::to_string(minimum) + " numbers"};
    std::vector<float> numbers;
    for (size_t i = 1; i < words.size(); ++i) numbers.push_back(parseFloat(words[i]));
    return numbers;
}

// A 1-based index, or a negative one counting back from `count`, as 0-based.
int resolveIndex(std::string_view word, size_t count) {
    long long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        throw ParseError{"number does not parse: '" + std::string(word) + "'"};
    // With count 5, "2" gives 1 and "-1" gives 4, the last element read so far. "-6" resolves to
    // -1 and "6" to 5, and both are thrown. "0" is refused on its own.
    long long resolved = value > 0 ? value - 1 : static_cast<long long>(count) + value;
    if (value == 0 || resolved < 0 || resolved >= static_cast<long long>(count))
        throw ParseError{"index " + std::string(word) + " out of range"};
    return static_cast<int>(resolved);
}

class ObjParser {
public:
    void parseLine(std::string_view line) {
        // Text after '#' is dropped even in mid-line. Keywords other than the four below fall
        // through and are ignored.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) return;
        if (words[0] == "v") addPosition(parseNumbers(words, 3));
        else if (words[0] == "vt") addTexCoord(parseNumbers(words, 1));
        else if (words[0] == "vn") addNormal(parseNumbers(words, 3));
        else if (words[0] == "f") addFace(words);
    }

    bool hasFaces() const { return !triangles_.empty(); }
    // Builds the mesh; throws when the distinct corners are too many.
    void build(MeshData* mesh) const;

private:
    // parseNumbers guarantees three values. A fourth value (a weight) is parsed, so it must read,
    // but it is not kept.
    void addPosition(const std::vector<float>& n) { positions_.push_back({n[0], n[1], n[2]}); }
    // Images run top to bottom in textures, ".obj" coordinates bottom to top.
    void addTexCoord(const std::vector<float>& n) {
        // A missing second value counts as 0 and so becomes 1. For example, "vt 0.25 0.8" stores
        // (0.25, 0.2).
        texCoords_.push_back({n[0], 1.0f - (n.size() > 1 ? n[1] : 0.0f)});
    }
    void addNormal(const std::vector<float>& n) { normals_.push_back({n[0], n[1], n[2]}); }

    Corner parseCorner(std::string_view word) const {
        std::vector<std::string_view> parts;
        size_t start = 0;
        // Splits at every slash. "7" gives one part and "7/3" gives two. "7//2" gives three parts
        // with an empty middle, and "7/3/2" gives three full parts.
        for (size_t slash = word.find('/'); ; slash = word.find('/', start)) {
            parts.push_back(word.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        // Only the middle part may be empty, and only in a three-part corner. "7/", "7/3/", "/3"
        // and any fourth part are rejected.
        bool malformed = parts.size() > 3 || parts[0].empty() || (parts.size() == 2 && parts[1].empty()) ||
                         (parts.size() == 3 && parts[2].empty());
        if (malformed) throw ParseError{"malformed corner '" + std::string(word) + "'"};
        Corner corner;
        // Indices resolve against the counts read so far, so a face can only refer to elements
        // declared above it in the text.
        corner.v = resolveIndex(parts[0], positions_.size());
        if (parts.size() > 1 && !parts[1].empty()) corner.t = resolveIndex(parts[1], texCoords_.size());
        if (parts.size() > 2) corner.n = resolveIndex(parts[2], normals_.size());
        return corner;
    }

    void addFace(const std::vector<std::string_view>& words) {
        // words[0] is "f", so four words means three corners.
        if (words.size() < 4) throw ParseError{"face of fewer than three corners"};
        std::vector<Corner> corners;
        // Every corner is parsed before any triangle is stored, so a bad corner leaves no partial
        // face behind. A quad a b c d yields (a,b,c) and (a,c,d), and n corners yield n-2
        // triangles.
        for (size_t i = 1; i < words.size(); ++i) corners.push_back(parseCorner(words[i]));
        // A fan around the first corner.
        for (size_t i = 1; i + 1 < corners.size(); ++i)
            triangles_.push_back({corners[0], corners[i], corners[i + 1]});
    }

    struct Vec3f {
        float x, y, z;
    };
    struct Vec2f {
        float u, v;
    };

    std::vector<Vec3f> positions_;
    std::vector<Vec2f> texCoords_;
    std::vector<Vec3f> normals_;
    std::vector<std::array<Corner, 3>> triangles_;
};

void ObjParser::build(MeshData* mesh) const {
    // An attribute is laid out for the whole mesh if any corner uses it, which keeps the stride
    // the same for every vertex.
    bool hasNormals = false, hasTexCoords = false;
    for (const auto& triangle : triangles_)
        for (const Corner& c : triangle) {
            hasNormals |= c.n >= 0;
            hasTexCoords |= c.t >= 0;
        }
    mesh->resetData();
    mesh->attribs.push_back(MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3));
    if (hasNormals) mesh->attribs.push_back(MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_NORMAL, 3));
    if (hasTexCoords) mesh->attribs.push_back(MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2));
    // With both normals and texture coordinates this is 8 floats per vertex: position, then
    // normal, then uv, in the same order as the attribs pushed above.
    mesh->vertexSizeInFloat = 3 + (hasNormals ? 3 : 0) + (hasTexCoords ? 2 : 0);

    std::map<std::tuple<int, int, int>, uint16_t> vertexOfCorner;
    MeshData::IndexArray indices;
    for (const auto& triangle : triangles_)
        for (const Corner& c : triangle) {
            // The argument is evaluated before insertion, so a new vertex gets the map size as it
            // was: 0, 1, 2 and so on, in order of first use. A repeated triple gets back its
            // existing number.
            auto [it, added] = vertexOfCorner.try_emplace(c.key(), static_cast<uint16_t>(vertexOfCorner.size()));
            // The check runs after insertion, so a size of 65537 means this corner needs index
            // 65536, which 16 bits cannot hold.
            if (added && vertexOfCorner.size() > kMaxVertices)
                throw ParseError{"more vertices than 16-bit indices reach"};
            indices.push_back(it->second);
            // Vertex floats are appended only when a corner is first seen, so their order matches
            // the index numbering.
            if (!added) continue;
            const Vec3f& p = positions_[static_cast<size_t>(c.v)];
            mesh->vertex.insert(mesh->vertex.end(), {p.x, p.y, p.z});
            if (hasNormals) {
                // In a mesh where some corners have normals, a corner without one gets a zero
                // normal so the stride still holds. Texture coordinates are handled the same way
                // below.
                Vec3f n = c.n >= 0 ? normals_[static_cast<size_t>(c.n)] : Vec3f{0, 0, 0};
                mesh->vertex.insert(mesh->vertex.end(), {n.x, n.y, n.z});
            }
            if (hasTexCoords) {
                Vec2f t = c.t >= 0 ? texCoords_[static_cast<size_t>(c.t)] : Vec2f{0, 0};
                mesh->vertex.insert(mesh->vertex.end(), {t.u, t.v});
            }
        }
    // The bounds come from the finished vertex array and indices. The whole file becomes one
    // sub-mesh with the id "1".
    mesh->subMeshAABB.push_back(Bundle3D::calculateAABB(mesh->vertex, mesh->vertexSizeInFloat, indices));
    mesh->subMeshIndices.push_back(std::move(indices));
    mesh->subMeshIds.push_back("1");
}

}  // namespace

bool ObjReader::read(std::string_view text, MeshData* mesh, std::string* error) {
    ObjParser parser;
    // lineNumber counts from 1 while lines are parsed. It is reset to 0 afterwards, so errors from
    // the face check and from build carry no line prefix.
    size_t lineNumber = 0;
    try {
        size_t start = 0;
        // The <= lets the text after the last newline count as a line, even an empty one. After
        // that line, start passes size() and the loop ends.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            // Strips the '\r' of CRLF endings, so a last word such as "1.0\r" still parses.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber;
            parser.parseLine(line);
            start = end + 1;
        }
        lineNumber = 0;
        if (!parser.hasFaces()) throw ParseError{"no faces"};
        parser.build(mesh);
    } catch (const ParseError& e) {
        if (error) *error = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + e.reason : e.reason;
        // On failure the mesh is left empty, even if build had already started filling it.
        mesh->resetData();
        return false;
    }
    return true;
}

}  // namespace engine
