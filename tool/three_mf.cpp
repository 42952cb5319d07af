// The 3MF package through lib3mf's C interface: a mesh object for each part,
// so that parts meeting at a point on the axis stay closed solids of their
// own in every reader.
#include "tool/three_mf.h"

#include <Common/NMR_Local.h>
#include <Common/NMR_Types.h>
#include <Model/COM/NMR_DLLInterfaces.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "tool/version.h"

namespace {

using namespace NMR;

// lib3mf's handles are PLib3MFBase*, whatever they stand for.
struct Release {
    void operator()(PLib3MFBase* handle) const { lib3mf_release(handle); }
};
using Handle = std::unique_ptr<PLib3MFBase, Release>;

// Takes the handle a call put in `raw`, whether or not the call went well.
// `raw` comes by its address: an argument beside the call may be read
// before the call has filled it in.
bool held(LIB3MFRESULT result, PLib3MFBase** raw, Handle& into) {
    into.reset(*raw);
    return result == LIB3MF_OK && *raw != nullptr;
}

// The writer seeks back to fill in the zip's sizes, which a pipe cannot:
// the package is made in memory and written out whole.
struct Buffer {
    std::vector<unsigned char> bytes;
    size_t at = 0;
};

// A nonzero result is a failure, which lib3mf 1.8 throws past its own C
// interface, ending the process; only memory can run out here, and no C++
// exception may cross that interface either.
nfUint32 LIB3MF_CDECL writeAt(nfByte* data, nfUint32 count, void* user) {
    Buffer& b = *static_cast<Buffer*>(user);
    try {
        if (b.bytes.size() < b.at + count) b.bytes.resize(b.at + count);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    std::memcpy(b.bytes.data() + b.at, data, count);
    b.at += count;
    return 0;
}

nfUint32 LIB3MF_CDECL seekTo(nfUint64 position, void* user) {
    static_cast<Buffer*>(user)->at = position;
    return 0;
}

// lib3mf draws each object's, item's and build's UUID at random; these
// come from the setting's name and the number instead, so that the same
// solid gives the same bytes. Version 8, the form for UUIDs made so.
std::string uuid(const std::string& name, int number) {
    uint64_t half[2] = {14695981039346656037ull, 1099511628211ull * 31};
    for (uint64_t& h : half) {
        for (unsigned char c : name + "#" + std::to_string(number)) h = (h ^ c) * 1099511628211ull;
        h ^= h >> 29;
    }
    half[0] = (half[0] & ~0xf000ull) | 0x8000ull;                        // version 8
    half[1] = (half[1] & 0x3fffffffffffffffull) | 0x8000000000000000ull;  // the RFC's variant
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(half[0] >> 32),
                  static_cast<unsigned>(half[0] >> 16 & 0xffff), static_cast<unsigned>(half[0] & 0xffff),
                  static_cast<unsigned>(half[1] >> 48), static_cast<unsigned long long>(half[1] & 0xffffffffffffull));
    return text;
}

bool addPart(PLib3MFModel* model, const ClosedMesh& part, int number, const std::string& title) {
    std::vector<MODELMESHVERTEX> vertices(part.vertices.size());
    for (size_t i = 0; i < vertices.size(); i++) {
        const Vertex& v = part.vertices[i];
        vertices[i].m_fPosition[0] = static_cast<float>(v.x);
        vertices[i].m_fPosition[1] = static_cast<float>(v.y);
        vertices[i].m_fPosition[2] = static_cast<float>(v.z);
    }
    std::vector<MODELMESHTRIANGLE> triangles(part.triangles.size() / 3);
    for (size_t t = 0; t < triangles.size(); t++)
        for (int k = 0; k < 3; k++) triangles[t].m_nIndices[k] = static_cast<DWORD>(part.triangles[3 * t + k]);

    PLib3MFModelMeshObject* raw = nullptr;
    Handle mesh, item;
    if (!held(lib3mf_model_addmeshobject(model, &raw), &raw, mesh)) return false;
    const std::string name = "part " + std::to_string(number);
    if (lib3mf_object_setnameutf8(mesh.get(), name.c_str()) != LIB3MF_OK) return false;
    if (lib3mf_object_setuuidutf8(mesh.get(), uuid(title, 2 * number).c_str()) != LIB3MF_OK) return false;
    if (lib3mf_meshobject_setgeometry(mesh.get(), vertices.data(), static_cast<DWORD>(vertices.size()),
                                      triangles.data(), static_cast<DWORD>(triangles.size())) != LIB3MF_OK)
        return false;
    PLib3MFModelBuildItem* rawItem = nullptr;
    return held(lib3mf_model_addbuilditem(model, mesh.get(), nullptr, &rawItem), &rawItem, item) &&
           lib3mf_builditem_setuuidutf8(item.get(), uuid(title, 2 * number + 1).c_str()) == LIB3MF_OK;
}

bool package(const ClosedMesh& solid, const std::string& name, Buffer& buffer) {
    PLib3MFModel* rawModel = nullptr;
    Handle model;
    if (!held(lib3mf_createmodel(&rawModel), &rawModel, model)) return false;
    if (lib3mf_model_setunit(model.get(), MODELUNIT_MILLIMETER) != LIB3MF_OK) return false;
    if (lib3mf_model_addmetadatautf8(model.get(), "Title", name.c_str()) != LIB3MF_OK) return false;
    if (lib3mf_model_addmetadatautf8(model.get(), "Application", VERSION) != LIB3MF_OK) return false;
    if (lib3mf_model_setbuilduuidutf8(model.get(), uuid(name, 0).c_str()) != LIB3MF_OK) return false;
    int number = 0;
    for (const ClosedMesh& part : splitParts(solid))
        if (!addPart(model.get(), part, ++number, name)) return false;
    PLib3MFModelWriter* rawWriter = nullptr;
    Handle writer;
    if (!held(lib3mf_model_querywriter(model.get(), "3mf", &rawWriter), &rawWriter, writer)) return false;
    return lib3mf_writer_writetocallback(writer.get(), reinterpret_cast<void*>(&writeAt),
                                         reinterpret_cast<void*>(&seekTo), &buffer) == LIB3MF_OK;
}

}  // namespace

bool write3mf(std::FILE* out, const ClosedMesh& solid, const std::string& name) {
    Buffer buffer;
    try {
        if (!package(solid, name, buffer)) {
            // lib3mf's failures name no system error, and what it left in
            // errno belongs to none of our calls.
            errno = EIO;
            return false;
        }
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return false;
    }
    return std::fwrite(buffer.bytes.data(), 1, buffer.bytes.size(), out) == buffer.bytes.size();
}
