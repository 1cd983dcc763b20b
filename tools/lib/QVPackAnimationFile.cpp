/*
 * Serialises the animation structure to MessagePack bytes and to a file. pack writes a top map of
 * the optional version and the node array. packNode writes each node's name and frames, and
 * packFrame writes each frame's time and whichever vectors are present. Every key is a MessagePack
 * str.
 */
#include "QVPackAnimationFile.h"

#include <fstream>
#include <stdexcept>

#include <msgpack.hpp>

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

void packFrame(Packer& out, const QVPackAnimationFile::Frame& frame) {
    const std::pair<const char*, const std::optional<std::vector<float>>*> vectors[] = {
        {"position", &frame.position}, {"rotation", &frame.rotation}, {"scale", &frame.scale}};
    // The map header must count exactly the entries that follow: a frame with position and
    // rotation but no scale gives 3.
    std::uint32_t size = 1;
    for (const auto& [key, values] : vectors) size += values->has_value() ? 1 : 0;
    out.pack_map(size);
    out.pack(std::string("time"));
    out.pack(frame.time);
    for (const auto& [key, values] : vectors) {
        if (!values->has_value()) continue;
        out.pack(std::string(key));
        out.pack(**values);
    }
}

void packNode(Packer& out, const QVPackAnimationFile::Node& node) {
    out.pack_map(2);
    out.pack(std::string("name"));
    out.pack(node.name);
    out.pack(std::string("frames"));
    out.pack_array(static_cast<std::uint32_t>(node.frames.size()));
    for (const auto& frame : node.frames) packFrame(out, frame);
}

}  // namespace

std::vector<std::uint8_t> QVPackAnimationFile::pack() const {
    msgpack::sbuffer buffer;
    Packer out(buffer);
    // An absent version leaves the key out entirely; an empty string is still written.
    out.pack_map(version ? 2 : 1);
    if (version) {
        out.pack(std::string("version"));
        out.pack(*version);
    }
    out.pack(std::string("nodes"));
    out.pack_array(static_cast<std::uint32_t>(nodes.size()));
    for (const auto& node : nodes) packNode(out, node);
    return {buffer.data(), buffer.data() + buffer.size()};
}

void QVPackAnimationFile::write(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes = pack();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failure to open and a failure to write both leave the stream failed, so one check covers
    // them.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}
