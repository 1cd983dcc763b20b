/*
 * Builds GL programs from vertex and fragment source text and keeps the sources and header, so
 * that variants with extra header lines can be rebuilt later. createWithByteArrays turns a define
 * list into header lines and hands everything to link. link places the header in each source,
 * compiles both stages, binds the fixed attribute slots, links, and caches every active uniform
 * along with the locations of the built-in matrices and sampler. Drawing code then calls use and
 * setUniformsForBuiltins. Variants are owned by the program that built them and are released with
 * it.
 */
#include "engine/renderer/GLProgram.h"

#include "engine/base/Director.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/renderer/GLState.h"

namespace engine {

namespace {

// Pairs each engine attribute name with its fixed slot. link binds all of them before linking, so
// a shader that declares a_color finds it in slot 1 whatever else it declares.
struct AttributeSlot {
    const char* name;
    GLuint slot;
};

const AttributeSlot kAttributeSlots[] = {
    {GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION},
    {GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR},
    {GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD},
    {GLProgram::ATTRIBUTE_NAME_TEX_COORD1, GLProgram::VERTEX_ATTRIB_TEX_COORD1},
    {GLProgram::ATTRIBUTE_NAME_TEX_COORD2, GLProgram::VERTEX_ATTRIB_TEX_COORD2},
    {GLProgram::ATTRIBUTE_NAME_TEX_COORD3, GLProgram::VERTEX_ATTRIB_TEX_COORD3},
    {GLProgram::ATTRIBUTE_NAME_NORMAL, GLProgram::VERTEX_ATTRIB_NORMAL},
    {GLProgram::ATTRIBUTE_NAME_BLEND_WEIGHT, GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT},
    {GLProgram::ATTRIBUTE_NAME_BLEND_INDEX, GLProgram::VERTEX_ATTRIB_BLEND_INDEX},
};

// The info log of a shader or a program; the two kinds are read with calls of the same shape.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // Keeps room for at least one character, so an empty log still yields an empty terminated
    // string; the reported length already counts the terminator.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }

std::string programLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

// Returns the shader name, or 0 after logging the compiler's message and deleting the shader; link
// treats 0 as failure.
GLuint compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log("GLProgram: %s shader failed to compile: %s",
              stage == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderLog(shader).c_str());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Example: source "#version 120\nvoid main(){}" with header "#define A" gives "#version
// 120\n#define A\nvoid main(){}". A source with no leading #version gets the header in front. A
// #version line with no newline after it gets the header appended on a new line.
std::string GLProgram::composeSource(const std::string& source, const std::string& headerText) {
    if (headerText.empty()) return source;
    std::string header = headerText;
    if (header.back() != '\n') header += '\n';
    // "#version" must stay the first statement, so the header goes after it.
    size_t start = source.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || source.compare(start, 8, "#version") != 0) return header + source;
    size_t lineEnd = source.find('\n', start);
    if (lineEnd == std::string::npos) return source + "\n" + header;
    return source.substr(0, lineEnd + 1) + header + source.substr(lineEnd + 1);
}

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                           const std::string& headerText,
                                           const std::string& compileTimeDefines) {
    if (!vertexSource || !fragmentSource) return nullptr;
    std::string header = headerText;
    // Example: "A;B=1;;C" adds "#define A", "#define B 1" and "#define C" after the header text.
    // Empty items are skipped, and only the first '=' in an item becomes a space.
    if (!compileTimeDefines.empty()) {
        // Defines come as "A;B=1;C" and become one "#define" line each.
        size_t begin = 0;
        // The bound lets begin equal the size, so an item after the last ';' is still read; begin
        // moves past the end only after the final item.
        while (begin <= compileTimeDefines.size()) {
            size_t end = compileTimeDefines.find(';', begin);
            if (end == std::string::npos) end = compileTimeDefines.size();
            std::string item = compileTimeDefines.substr(begin, end - begin);
            if (!item.empty()) {
                size_t eq = item.find('=');
                if (eq != std::string::npos) item[eq] = ' ';
                if (!header.empty() && header.back() != '\n') header += '\n';
                header += "#define " + item + "\n";
            }
            begin = end + 1;
        }
    }
    // A program that fails to link is deleted at once. A good one is returned autoreleased, so
    // callers that keep it must retain it.
    auto* program = new GLProgram();
    if (!program->link(vertexSource, fragmentSource, header)) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

GLProgram::GLProgram() {
    // The counter is shared by every program, so serials start at 1 and grow with each
    // construction.
    static std::uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
}

// The map entry is made before building. A failed build therefore leaves a null entry, and later
// calls return null at once without building or logging again. The variant's header is this
// program's header, ended with a newline, followed by the extra lines. The retain keeps the
// variant alive past its autorelease until this program's destructor.
GLProgram* GLProgram::getVariant(const std::string& extraHeader) {
    auto [it, added] = variants_.try_emplace(extraHeader, nullptr);
    if (!added) return it->second;
    std::string header = header_;
    if (!header.empty() && header.back() != '\n') header += '\n';
    GLProgram* variant = createWithByteArrays(vertexSource_.c_str(), fragmentSource_.c_str(), header + extraHeader);
    if (variant) variant->retain();
    else log("GLProgram: a variant failed to build: %s", extraHeader.c_str());
    it->second = variant;
    return variant;
}

void GLProgram::setDepthOnlyHeader(const std::string& header) {
    depthOnlyHeader_ = header;
    // Drops only the cached pointer; a variant built for the old header stays in variants_ and is
    // released with this program.
    depthOnlyVariant_ = nullptr;
}

GLProgram* GLProgram::getDepthOnlyVariant() {
    if (!depthOnlyVariant_ && !depthOnlyHeader_.empty()) depthOnlyVariant_ = getVariant(depthOnlyHeader_);
    return depthOnlyVariant_;
}

// Stores the sources and header first so that getVariant can rebuild from them. The fragment stage
// is compiled only when the vertex stage succeeds.
bool GLProgram::link(const char* vertexSource, const char* fragmentSource, const std::string& header) {
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    header_ = header;
    GLuint vertex = compile(GL_VERTEX_SHADER, composeSource(vertexSource, header));
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, composeSource(fragmentSource, header)) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Slots take effect only when bound before glLinkProgram.
    for (const AttributeSlot& a : kAttributeSlots) glBindAttribLocation(program_, a.slot, a.name);
    glLinkProgram(program_);
    // Deleting attached shaders only flags them, so they live on with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GLProgram: failed to link: %s", programLog(program_).c_str());
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    // From here on, lookups go through the cached table, so a built-in the compiler dropped gets
    // -1 and setUniformsForBuiltins skips it.
    readActiveUniforms();
    builtinP_ = getUniformLocation(UNIFORM_NAME_P_MATRIX);
    builtinMV_ = getUniformLocation(UNIFORM_NAME_MV_MATRIX);
    builtinMVP_ = getUniformLocation(UNIFORM_NAME_MVP_MATRIX);
    builtinNormal_ = getUniformLocation(UNIFORM_NAME_NORMAL_MATRIX);
    builtinSampler0_ = getUniformLocation(UNIFORM_NAME_SAMPLER0);
    // Points the sampler at unit 0 once; as a side effect, the program stays bound through the GL
    // state cache.
    if (builtinSampler0_ >= 0) {
        gl::useProgram(program_);
        glUniform1i(builtinSampler0_, 0);
    }
    return true;
}

void GLProgram::readActiveUniforms() {
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    GLint maxLength = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // Sized one byte beyond the longest name the driver reports.
    std::vector<char> name(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        Uniform u;
        GLsizei length = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length,
                           &u.size, &u.type, name.data());
        u.name.assign(name.data(), static_cast<size_t>(length));
        // Arrays report "name[0]"; callers use the plain name.
        if (u.name.size() > 3 && u.name.compare(u.name.size() - 3, 3, "[0]") == 0)
            u.name.resize(u.name.size() - 3);
        // Looks up the plain name, which for an array gives the location of its first element.
        u.location = glGetUniformLocation(program_, u.name.c_str());
        uniforms_[u.name] = u;
    }
}

GLProgram::~GLProgram() {
    // Releases the retains taken in getVariant; null entries from failed builds are skipped.
    for (auto& [header, variant] : variants_)
        if (variant) variant->release();
    if (program_) gl::deleteProgram(program_);
}

GLint GLProgram::getUniformLocation(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? -1 : it->second.location;
}

GLint GLProgram::getAttribLocation(const std::string& name) const {
    // Asks GL on every call, unlike uniforms, which come from the table built at link time.
    return glGetAttribLocation(program_, name.c_str());
}

const GLProgram::Uniform* GLProgram::getUniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

void GLProgram::use() const {
    gl::useProgram(program_);
}

// The glUniform calls write to whichever program is bound, so use must come first.
void GLProgram::setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView) const {
    if (builtinP_ >= 0) glUniformMatrix4fv(builtinP_, 1, GL_FALSE, projection.m);
    if (builtinMV_ >= 0) glUniformMatrix4fv(builtinMV_, 1, GL_FALSE, modelView.m);
    if (builtinMVP_ >= 0) {
        // Multiplies in this order so that the shader's u_MVPMatrix * a_position applies the
        // model-view first and then the projection.
        Mat4 mvp = projection * modelView;
        glUniformMatrix4fv(builtinMVP_, 1, GL_FALSE, mvp.m);
    }
    if (builtinNormal_ >= 0) {
        // Inverse transpose of the upper 3x3 of the model-view matrix.
        Mat4 inverse = modelView.getInversed();
        const float* m = inverse.m;
        // Elements 0, 4 and 8 of the inverse fill the first column of the 3x3, then 1, 5, 9 and 2,
        // 6, 10, which writes the upper 3x3 transposed relative to its storage.
        GLfloat normal[9] = {m[0], m[4], m[8], m[1], m[5], m[9], m[2], m[6], m[10]};
        glUniformMatrix3fv(builtinNormal_, 1, GL_FALSE, normal);
    }
}

// Each setter ignores a negative location, which is what getUniformLocation returns for unknown
// names, so callers can pass a lookup straight through.
void GLProgram::setUniformLocationWith1i(GLint location, GLint value) const {
    if (location >= 0) glUniform1i(location, value);
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat value) const {
    if (location >= 0) glUniform1f(location, value);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3) const {
    if (location >= 0) glUniform4f(location, v0, v1, v2, v3);
}

void GLProgram::setUniformsForBuiltins() const {
    const Director* director = Director::getInstance();
    setUniformsForBuiltins(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION),
                           director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW));
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* values, GLsizei count) const {
    if (location >= 0) glUniformMatrix4fv(location, count, GL_FALSE, values);
}

}  // namespace engine
