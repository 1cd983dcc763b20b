// The engine library's anchor; its modules live in the folders beside this file.
namespace engine {
const char* engineName() { return "qvengine"; }
}  // namespace engine
