/*
 * Reads a 3MF document held in memory through lib3mf's C interface and copies its warning count,
 * unit, metadata, mesh objects and build items into a plain ThreeMf. The library calls made by
 * read3mf report to one Calls object, which keeps the first failure in the result's `error` and
 * answers false from then on; that ends the walks over objects and build items and returns what
 * was read so far. Callers therefore need to look at `error` before relying on the rest. Handles
 * release the library objects in reverse order of creation, the model last.
 */
#include "tests/read_3mf.h"

#include <Common/NMR_Local.h>
#include <Common/NMR_Types.h>
#include <Model/COM/NMR_DLLInterfaces.h>

#include <functional>
#include <memory>

using namespace NMR;

namespace {

struct Release {
    void operator()(PLib3MFBase* handle) const { lib3mf_release(handle); }
};
using Handle = std::unique_ptr<PLib3MFBase, Release>;

// Each call in turn, until one fails: that one and lib3mf's reason go to
// `error`.
struct Calls {
    std::string& error;
    // The library call is an argument, so it has already run when this body starts; after a first
    // failure its result is just ignored. `about` is the object asked for the reason; with null
    // the message stays empty and the code 0.
    bool operator()(LIB3MFRESULT result, PLib3MFBase* about, const char* what) {
        if (!error.empty()) return false;
        if (result == LIB3MF_OK) return true;
        DWORD code = 0;
        LPCSTR message = nullptr;
        if (about != nullptr) lib3mf_getlasterror(about, &code, &message);
        error = std::string(what) + " failed: " + (message ? message : "") + " (" + std::to_string(code) + ")";
        return false;
    }
};

// lib3mf's strings: their length asked first, then the text.
std::string text(const std::function<LIB3MFRESULT(LPSTR, ULONG, ULONG*)>& get) {
    ULONG needed = 0;
    if (get(nullptr, 0, &needed) != LIB3MF_OK) return "(unreadable)";
    // The spare byte and the return through c_str() end the result at its first zero, whether or
    // not `needed` counts the terminator. A failure here yields a placeholder text and does not
    // reach Calls' `error`.
    std::string s(needed + 1, '\0');
    if (get(&s[0], needed + 1, &needed) != LIB3MF_OK) return "(unreadable)";
    return s.c_str();
}

// Indexed by the unit number lib3mf returns, so the order matters: 1 gives "millimeter". A number
// past the end, such as 6, is reported as "unit 6".
const char* const UNITS[] = {"micron", "millimeter", "centimeter", "inch", "foot", "meter"};

}  // namespace

ThreeMf read3mf(const std::string& bytes) {
    ThreeMf file;
    // Holds a reference to the result's own field, so a failure needs no copying before any of the
    // returns.
    Calls ok{file.error};
    PLib3MFModel* rawModel = nullptr;
    ok(lib3mf_createmodel(&rawModel), nullptr, "lib3mf_createmodel");
    Handle model(rawModel);
    PLib3MFModelReader* rawReader = nullptr;
    if (!ok(lib3mf_model_queryreader(model.get(), "3mf", &rawReader), model.get(), "queryreader")) return file;
    Handle reader(rawReader);
    std::vector<BYTE> buffer(bytes.begin(), bytes.end());
    if (!ok(lib3mf_reader_readfrombuffer(reader.get(), buffer.data(), buffer.size()), reader.get(), "readfrombuffer"))
        return file;
    DWORD count = 0;
    ok(lib3mf_reader_getwarningcount(reader.get(), &count), reader.get(), "getwarningcount");
    file.warnings = count;

    DWORD unit = 0;
    if (ok(lib3mf_model_getunit(model.get(), &unit), model.get(), "getunit"))
        file.unit = unit < std::size(UNITS) ? UNITS[unit] : "unit " + std::to_string(unit);
    if (ok(lib3mf_model_getmetadatacount(model.get(), &count), model.get(), "getmetadatacount"))
        for (DWORD i = 0; i < count; i++)
            file.metadata.emplace_back(text([&](LPSTR s, ULONG n, ULONG* needed) {
                                           return lib3mf_model_getmetadatakeyutf8(model.get(), i, s, n, needed);
                                       }),
                                       text([&](LPSTR s, ULONG n, ULONG* needed) {
                                           return lib3mf_model_getmetadatavalueutf8(model.get(), i, s, n, needed);
                                       }));

    PLib3MFModelResourceIterator* rawObjects = nullptr;
    if (!ok(lib3mf_model_getmeshobjects(model.get(), &rawObjects), model.get(), "getmeshobjects")) return file;
    Handle objects(rawObjects);
    BOOL more = false;
    // movenext has to come before the first getcurrent. `more` turning false is the ordinary end;
    // a failed call ends the loop as well.
    while (ok(lib3mf_resourceiterator_movenext(objects.get(), &more), objects.get(), "movenext") && more) {
        PLib3MFModelResource* rawMesh = nullptr;
        if (!ok(lib3mf_resourceiterator_getcurrent(objects.get(), &rawMesh), objects.get(), "getcurrent")) break;
        Handle mesh(rawMesh);
        ThreeMfObject o;
        DWORD id = 0, vertices = 0, triangles = 0;
        ok(lib3mf_resource_getresourceid(mesh.get(), &id), mesh.get(), "getresourceid");
        o.id = id;
        o.name =
            text([&](LPSTR s, ULONG n, ULONG* needed) { return lib3mf_object_getnameutf8(mesh.get(), s, n, needed); });
        ok(lib3mf_meshobject_getvertexcount(mesh.get(), &vertices), mesh.get(), "getvertexcount");
        ok(lib3mf_meshobject_gettrianglecount(mesh.get(), &triangles), mesh.get(), "gettrianglecount");
        // The arrays need their full size before the library writes into them.
        std::vector<MODELMESHVERTEX> v(vertices);
        std::vector<MODELMESHTRIANGLE> t(triangles);
        ok(lib3mf_meshobject_getvertices(mesh.get(), v.data(), vertices, nullptr), mesh.get(), "getvertices");
        ok(lib3mf_meshobject_gettriangleindices(mesh.get(), t.data(), triangles, nullptr), mesh.get(),
           "gettriangleindices");
        for (const MODELMESHVERTEX& p : v)
            o.mesh.vertices.push_back({p.m_fPosition[0], p.m_fPosition[1], p.m_fPosition[2]});
        // Three indices to a triangle, flattened: (0, 1, 2) and (0, 2, 3) become 0 1 2 0 2 3.
        for (const MODELMESHTRIANGLE& f : t)
            for (DWORD index : f.m_nIndices) o.mesh.triangles.push_back(static_cast<int>(index));
        BOOL manifold = false;
        ok(lib3mf_meshobject_ismanifoldandoriented(mesh.get(), &manifold), mesh.get(), "ismanifoldandoriented");
        o.manifoldAndOriented = manifold;
        // Added even if a call above failed; the kept error then ends the loop at the next
        // movenext.
        file.objects.push_back(o);
    }

    PLib3MFModelBuildItemIterator* rawItems = nullptr;
    // After a break in the loop above, ok already answers false, so the function returns here.
    if (!ok(lib3mf_model_getbuilditems(model.get(), &rawItems), model.get(), "getbuilditems")) return file;
    Handle items(rawItems);
    while (ok(lib3mf_builditemiterator_movenext(items.get(), &more), items.get(), "movenext") && more) {
        PLib3MFModelBuildItem* rawItem = nullptr;
        if (!ok(lib3mf_builditemiterator_getcurrent(items.get(), &rawItem), items.get(), "getcurrent")) break;
        Handle item(rawItem);
        DWORD id = 0;
        ok(lib3mf_builditem_getobjectresourceid(item.get(), &id), item.get(), "getobjectresourceid");
        // One id for each build item, so an object placed twice is listed twice.
        file.built.push_back(id);
    }
    return file;
}
