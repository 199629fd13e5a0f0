// The scene-file loader: relocation (streamed and in place), the record
// checks, the post-load fix-ups, a second in-place load of the relocated
// block, and every lookup of the database handle over what was loaded.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CColladaDatabase.h"
#include "support/FuzzSceneFile.h"

using namespace vdr;
using namespace vdr::collada;

namespace
{

// Volatile, so the compiler cannot drop the reads whose results are added to it.
volatile uintptr_t sink;

// Uses the pointer's value only and never follows it, so null is fine here.
void touch(const void* p)
{
    sink = sink + reinterpret_cast<uintptr_t>(p);
}

// strlen reads up to the terminator, so a text without one inside the loaded block shows up as a
// read past its end under a memory checker.
void touchText(const c8* text)
{
    if (text)
        sink = sink + std::strlen(text);
}

// Uses the root and the file without testing them; loadAndWalk calls it only when the handle has a
// file.
void exercise(const CColladaDatabase& db)
{
    SCollada* root = db.getRoot();
    CResFile* file = db.getResFile();
    touchText(db.getVersion());
    u32 mask = ~0u;
    touch(db.find("a", mask));

    for (SAnimation& a : root->Animations) {
        touchText(a.Id.c_str());
        touch(db.getBlendableAnimation(&a));
        // Starts null for each lookup, so a lookup that finds nothing and leaves it alone records
        // null and not an earlier result.
        void* value = nullptr;
        db.getDefaultValue(&a, &value);
        touch(value);
        sink = sink + a.getTrackOperations();
        for (u32 i = 0; i < a.SamplerCount; ++i) {
            const SSampler& s = a.Samplers.get()[i];
            // Reading the counts follows the sampler's input and output references, which checks
            // that both lead to readable records.
            sink = sink + s.Input->Count + s.Output->Count;
        }
    }
    for (SImage& i : root->Images) {
        touchText(i.FileName.c_str());
        // A plain image has one texture, while a file list has one per key, so the two kinds go
        // through different lookups.
        if (!i.isFileList()) {
            touch(file->getTexture(i));
            continue;
        }
        const SImageFileList& list = *i.getFileList();
        sink = sink + list.Animation.Samplers->Input->Count;
        for (u32 k = 0; k < list.getKeyCount(); ++k) {
            touchText(list.getFileNames()[k].c_str());
            touch(file->getTexture(list, k));
        }
    }
    for (SMaterial& m : root->Materials) {
        touchText(m.Effect->Id.c_str());
        if (SImage* i = m.Image.get())
            touchText(i->Id.c_str());
        if (SImage* i = m.SecondImage.get())
            touchText(i->Id.c_str());
    }
    for (SEffect& e : root->Effects) {
        // Each parameter is asked for both a colour and a texture list, and whichever it returns
        // is read; one with neither is passed over.
        for (u32 p = 0; p < SEffect::PARAMETER_COUNT; ++p) {
            const SColorOrTexture& param = e.getParameter(p);
            if (const SColorBytes* c = param.getColor())
                sink = sink + c->R;
            if (const STextureRefList* refs = param.getTextures())
                for (const STextureRef& r : *refs)
                    touchText(r.Slot->get()->get()->Id.c_str());
        }
    }
    for (SController& c : root->Controllers) {
        void* value = nullptr;
        db.getDefaultValue(c.Id.c_str(), SChannel::MORPH_WEIGHT, &value, 0);
        if (const SMorph* m = c.getMorph())
            for (const res::Rel32<SGeometry>& t : m->Targets)
                touchText(t->Id.c_str());
    }
    for (SVisualScene& v : root->VisualScenes)
        for (SNode& n : v.Nodes) {
            touch(db.getNode(n.UID.c_str()));
            touch(db.getNode("\x01", &n));
        }
    for (SLight& l : root->Lights) {
        void* value = nullptr;
        db.getDefaultValue(l.Id.c_str(), SChannel::LIGHT_COLOR, &value, 0);
    }
    for (SEffect& e : root->Effects) {
        void* value = nullptr;
        db.getDefaultValue(e.Id.c_str(), SChannel::DIFFUSE_COLOR, &value, 0);
        db.getDefaultValue(e.Id.c_str(), SChannel::AMBIENT_COLOR, &value, 0);
    }
    touch(db.getScene());
    touch(db.getAnimationClipLibrary());
}

//! Loads through a handle (which unloads the file again as it goes) and
//! walks what it can reach.
void loadAndWalk(io::IReadFile* file, bool inPlace)
{
    const CColladaDatabase db(file, inPlace, nullptr);
    // A refused file leaves nothing to walk, which is an ordinary result for fuzzed input.
    if (db.getResFile())
        exercise(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In the in-place case the second load begins after the first handle has been destroyed, since
    // the handle is local to loadAndWalk. It therefore reads the block as the first load left it,
    // not the original input bytes.
    return fuzzSceneFile(data, size, [](io::IReadFile* file, bool inPlace) {
        loadAndWalk(file, inPlace);
        // The block, relocated and fixed up where it lies, loads once more.
        if (inPlace)
            loadAndWalk(file, true);
    });
}
