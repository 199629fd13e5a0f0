#include "CResFileManager.h"

#include <cstring>

#include "CColladaDatabase.h"
#include "CMemoryReadFile.h"
#include "IFileSystem.h"
#include "VideruroDevice.h"
#include "os.h"

namespace vdr
{
namespace collada
{

CResFileManager* CResFileManager::s_Inst = nullptr;

namespace
{

//! Clears the cache's auto-unload flag for the life of a load and restores
//! it on every way out, so that nothing done while a file loads unloads it.
class AutoUnloadPause
{
public:
    explicit AutoUnloadPause(CResFileManager& cache) : Cache(cache), Saved(cache.AutoUnload)
    {
        Cache.AutoUnload = false;
    }
    ~AutoUnloadPause() { Cache.AutoUnload = Saved; }

private:
    CResFileManager& Cache;
    bool Saved;
};

//! Drops the engine's log level to errors only for its life, so that the
//! driver's warnings about a texture file that is not there stay silent.
class QuietLog
{
public:
    QuietLog() : Saved(os::Printer::getLogLevel()) { os::Printer::setLogLevel(ELL_ERROR); }
    ~QuietLog() { os::Printer::setLogLevel(Saved); }

private:
    ELOG_LEVEL Saved;
};

//! The records of a counted array, taken once it is known to lie inside the
//! image. The passes below take every array and follow every pointer only at
//! the moment they use it: records of a hostile file may overlap, so a write
//! of the pass itself can change what was checked before.
template <class T>
struct Span
{
    T* base = nullptr;
    u64 count = 0;
};

template <class T>
bool take(const res::File& image, const res::vector<T>& v, Span<T>& span)
{
    if (!image.holds(v))
        return false;
    span.base = v.pointer();
    span.count = v.size();
    return true;
}

//! Turns an index field into a link onto that record of the span; -1 gives
//! null where that is allowed. False for an index outside the span (or one
//! that would make the field point at itself).
template <class T>
bool linkIndex(res::Rel32<T>& field, const Span<T>& span, bool noneAllowed)
{
    const s32 index = field.raw();
    if (index == -1 && noneAllowed) {
        field.setRaw(0);
        return true;
    }
    if (index < 0 || static_cast<u64>(index) >= span.count)
        return false;
    field.set(span.base + index);
    return !field.isNull();
}

//! The sources of an animation have no count: they reach as far as the
//! whole source records between the first one and the end of the image.
Span<SSource> sourceSpan(const res::File& image, const res::Rel32<SSource>& sources)
{
    Span<SSource> span;
    if (image.reaches(sources, sizeof(SSource))) {
        span.base = sources.get();
        const u8* first = reinterpret_cast<const u8*>(span.base);
        span.count = (image.Size - static_cast<u64>(first - image.Image)) / sizeof(SSource);
    }
    return span;
}

//! Links the input and output (and, with tangents, the tangent) sources of
//! the first samplers of the animation.
bool linkSamplerSources(const res::File& image, SAnimation& a, u32 samplers, bool tangents)
{
    if (samplers == 0)
        return true;
    if (samplers > 0x7fffffffu || !image.reaches(a.Samplers, static_cast<u64>(samplers) * sizeof(SSampler)))
        return false;
    SSampler* s = a.Samplers.get();
    const Span<SSource> sources = sourceSpan(image, a.Sources);
    for (u32 i = 0; i < samplers; ++i) {
        if (!linkIndex(s[i].Input, sources, false) || !linkIndex(s[i].Output, sources, false))
            return false;
        if (tangents && (!linkIndex(s[i].InTangent, sources, true) || !linkIndex(s[i].OutTangent, sources, true)))
            return false;
    }
    return true;
}

//! The image file list of an image of kind 1 with its key count, its texture
//! slots and its file names; false when any of them lies outside the image.
bool takeFileList(const res::File& image, SImage& i, SImageFileList*& list, u64& keys, res::u32le*& slots,
                  res::String*& names)
{
    if (!image.reaches(i.Data, sizeof(SImageFileList)))
        return false;
    list = i.getFileList();
    if (!image.reaches(list->Animation.Sources, 3 * sizeof(SSource)))
        return false;
    keys = list->getKeyCount();
    if (keys == 0)
        return true;
    if (keys > 0x7fffffffu || !image.reaches(list->getSource(1).Values, 4 * keys) ||
        !image.reaches(list->getSource(2).Values, 4 * keys))
        return false;
    slots = list->getTextureSlots();
    names = list->getFileNames();
    return true;
}

//! The text, or null when it is missing or does not end inside the image.
const c8* textOf(const res::File& image, const res::String& s)
{
    return image.isText(s) ? s.c_str() : nullptr;
}

} // namespace

CResFileManager::CResFileManager(VideruroDevice* device) : Device(device), AutoUnload(true)
{
    s_Inst = this;
}

CResFileManager::~CResFileManager()
{
    // The device drops its driver before the cache: the files' textures are
    // only let go of here, never removed from a driver that is gone.
    AutoUnload = false;
    Device = nullptr;
    for (FileMap::Iterator it = Files.getIterator(); !it.atEnd(); ++it)
        it->getValue()->drop();
    Files.clear();
    if (s_Inst == this)
        s_Inst = nullptr;
}

io::IFileSystem* CResFileManager::getFileSystem() const
{
    return Device ? Device->getFileSystem() : nullptr;
}

CResFile* CResFileManager::get(const c8* name, bool loadIfMissing)
{
    AutoUnloadPause pause(*this);
    if (!name)
        return nullptr;
    const core::stringc key(name);
    if (FileMap::Node* n = Files.find(key))
        return n->getValue();
    if (!loadIfMissing)
        return nullptr;

    io::IFileSystem* fs = getFileSystem();
    io::IReadFile* file = fs ? fs->createAndOpenFile(name) : nullptr;
    if (!file) {
        os::Printer::print("- Error - File not found   -");
        os::Printer::print(name);
        os::Printer::print("----------------------------");
        return nullptr;
    }
    // Streamed: the loaded file keeps nothing of the open one, and its
    // post-load pass runs without it.
    CResFile* res = loadFrom(key, file, false, nullptr);
    file->drop();
    return res;
}

CResFile* CResFileManager::load(const c8* name, bool skip, LoadCallback)
{
    return skip ? nullptr : get(name, true);
}

CResFile* CResFileManager::get(io::IReadFile* file, bool loadIfMissing, bool inPlace)
{
    AutoUnloadPause pause(*this);
    if (!file)
        return nullptr;
    const c8* fileName = file->getFileName() ? file->getFileName() : "";
    io::IFileSystem* fs = getFileSystem();
    const core::stringc key = fs ? fs->getAbsolutePath(fileName) : core::stringc(fileName);
    if (FileMap::Node* n = Files.find(key))
        return n->getValue();
    return loadIfMissing ? loadFrom(key, file, inPlace, file) : nullptr;
}

CResFile* CResFileManager::load(io::IReadFile* file, bool skip, LoadCallback, bool inPlace)
{
    return skip ? nullptr : get(file, true, inPlace);
}

CResFile* CResFileManager::loadFrom(const core::stringc& key, io::IReadFile* file, bool inPlace,
                                    io::IReadFile* postLoadFile)
{
    CResFile* res = new (EMH_DEFAULT) CResFile(key.c_str(), file, inPlace);
    if (!res)
        return nullptr;
    Files.set(key, res);
    if (!res->isValid()) {
        os::Printer::log(res->getError(), key.c_str(), ELL_ERROR);
        unload(Files.find(key), false);
        return nullptr;
    }
    if (postLoadProcess(res, postLoadFile) != 0) {
        unload(Files.find(key), false);
        return nullptr;
    }
    return res;
}

CResFile* CResFileManager::get(CResFile* file, const c8* name, bool loadIfMissing)
{
    io::IFileSystem* fs = getFileSystem();
    if (!file || !fs)
        return get(name, loadIfMissing);
    // The working directory lives in a buffer the next call overwrites.
    const core::stringc saved(fs->getWorkingDirectory());
    fs->changeWorkingDirectoryTo(fs->getFileDir(file->getName()).c_str());
    CResFile* res = get(name, loadIfMissing);
    fs->changeWorkingDirectoryTo(saved.c_str());
    return res;
}

s32 CResFileManager::unload(FileMap::Node* entry, bool force)
{
    if (!entry)
        return NOT_CACHED;
    CResFile* file = entry->getValue();
    const s32 count = file->getReferenceCount();
    if (count > 1 && !force)
        return STILL_HELD;
    Files.remove(entry);
    file->drop();
    return count > 1 ? UNLOADED_BY_FORCE : UNLOADED;
}

s32 CResFileManager::unload(const c8* name, bool force)
{
    return name ? unload(Files.find(core::stringc(name)), force) : NOT_CACHED;
}

s32 CResFileManager::unload(const SCollada* root, bool force)
{
    for (FileMap::Iterator it = Files.getIterator(); !it.atEnd(); ++it)
        if (root && it->getValue()->getRoot() == root)
            return unload(it.getNode(), force);
    return NOT_CACHED;
}

s32 CResFileManager::unloadAll()
{
    // The names first: the walk must survive the removals.
    core::array<core::stringc> names;
    for (FileMap::Iterator it = Files.getIterator(); !it.atEnd(); ++it)
        names.push_back(it->getKey());
    s32 unloaded = 0;
    for (u32 i = 0; i < names.size(); ++i)
        if (unload(Files.find(names[i]), false) == UNLOADED)
            ++unloaded;
    return unloaded;
}

video::ITexture* CResFileManager::findExternalTexture(const c8* name, const c8* memoryName, io::IReadFile* openFile)
{
    video::IVideoDriver* driver = Device ? Device->getVideoDriver() : nullptr;
    if (!driver || !openFile)
        return nullptr;
    s32 size = 0;
    const void* buffer = openFile->getExternalBuffer(name, &size);
    if (!buffer || size < 0)
        return nullptr;
    io::CMemoryReadFile* memory = new (EMH_DEFAULT) io::CMemoryReadFile(buffer, size, memoryName, false);
    if (!memory)
        return nullptr;
    video::ITexture* texture = driver->getTexture(memory, false);
    memory->drop();
    return texture;
}

video::ITexture* CResFileManager::findTexture(const c8* name, io::IReadFile* openFile)
{
    video::IVideoDriver* driver = Device ? Device->getVideoDriver() : nullptr;
    if (!driver || !name)
        return nullptr;
    video::ITexture* texture;
    {
        QuietLog quiet;
        texture = driver->getTexture(name);
    }
    return texture ? texture : findExternalTexture(name, name, openFile);
}

void CResFileManager::updateExternalResources(CResFile* file, io::IReadFile* openFile)
{
    SCollada* root = file ? file->getRoot() : nullptr;
    if (!root)
        return;
    const res::File& image = file->getImage();
    io::IFileSystem* fs = getFileSystem();
    video::IVideoDriver* driver = Device ? Device->getVideoDriver() : nullptr;
    const core::stringc folder = fs ? fs->getFileDir(file->getName()) : core::stringc(".");

    auto rebind = [&](const res::String& fileName) -> u32 {
        const c8* name = textOf(image, fileName);
        if (!driver || !name)
            return 0;
        core::stringc besideFile(folder);
        besideFile.append("/");
        besideFile.append(name);
        video::ITexture* texture;
        {
            QuietLog quiet;
            texture = driver->getTexture(besideFile.c_str());
            if (!texture)
                texture = driver->getTexture(name);
        }
        if (!texture)
            texture = findExternalTexture(name, besideFile.c_str(), openFile);
        return file->bindTexture(texture);
    };

    Span<SImage> images;
    if (!take(image, root->Images, images))
        return;
    for (u64 n = 0; n < images.count; ++n) {
        SImage& i = images.base[n];
        if (!i.isFileList()) {
            i.setTextureSlot(rebind(i.FileName));
            continue;
        }
        SImageFileList* list = nullptr;
        u64 keys = 0;
        res::u32le* slots = nullptr;
        res::String* names = nullptr;
        if (!takeFileList(image, i, list, keys, slots, names))
            continue;
        for (u64 k = 0; k < keys; ++k)
            slots[k] = rebind(names[k]);
    }
}

bool CResFileManager::fixUp(CResFile* file, io::IReadFile* openFile)
{
    SCollada& root = *file->getRoot();
    const res::File& image = file->getImage();

    Span<SAnimation> animations;
    if (!take(image, root.Animations, animations))
        return false;
    for (u64 n = 0; n < animations.count; ++n) {
        SAnimation& a = animations.base[n];
        const bool channel = image.reaches(a.Channel, sizeof(SChannel));
        a.Track = getTrackOperations(channel ? a.Channel->ChannelType.get() : 0);
        if (!linkSamplerSources(image, a, a.SamplerCount, true))
            return false;
    }

    Span<SImage> images;
    if (!take(image, root.Images, images))
        return false;
    for (u64 n = 0; n < images.count; ++n) {
        SImage& i = images.base[n];
        if (!i.isFileList()) {
            i.setTextureSlot(file->bindTexture(findTexture(textOf(image, i.FileName), openFile)));
            continue;
        }
        SImageFileList* list = nullptr;
        u64 keys = 0;
        res::u32le* slots = nullptr;
        res::String* names = nullptr;
        if (!takeFileList(image, i, list, keys, slots, names) || list->Animation.SamplerCount == 0 ||
            !linkSamplerSources(image, list->Animation, 1, false))
            return false;
        for (u64 k = 0; k < keys; ++k)
            slots[k] = file->bindTexture(findTexture(textOf(image, names[k]), openFile));
    }

    Span<SEffect> effects;
    Span<SMaterial> materials;
    if (!take(image, root.Effects, effects) || !take(image, root.Materials, materials))
        return false;
    for (u64 n = 0; n < materials.count; ++n) {
        SMaterial& m = materials.base[n];
        if (!linkIndex(m.Effect, effects, false) || !linkIndex(m.Image, images, true) ||
            !linkIndex(m.SecondImage, images, true))
            return false;
    }

    for (u64 n = 0; n < effects.count; ++n) {
        SEffect& e = effects.base[n];
        Span<SImageRef> list;
        Span<STextureSlot> slots;
        if (!take(image, e.Images, list) || !take(image, e.TextureSlots, slots))
            return false;
        for (u64 k = 0; k < list.count; ++k)
            if (!linkIndex(list.base[k], images, false))
                return false;
        for (u64 k = 0; k < slots.count; ++k)
            if (!linkIndex(slots.base[k], list, false))
                return false;
        for (u32 p = 0; p < SEffect::PARAMETER_COUNT; ++p) {
            SColorOrTexture& param = e.getParameter(p);
            if (!param.isTexture())
                continue;
            Span<STextureRef> refs;
            if (!image.reaches(param.Value, sizeof(STextureRefList)) || !take(image, *param.getTextures(), refs))
                return false;
            for (u64 k = 0; k < refs.count; ++k)
                if (!linkIndex(refs.base[k].Slot, slots, false))
                    return false;
        }
    }

    Span<SGeometry> geometries;
    Span<SController> controllers;
    if (!take(image, root.Geometries, geometries) || !take(image, root.Controllers, controllers))
        return false;
    for (u64 n = 0; n < controllers.count; ++n) {
        SController& c = controllers.base[n];
        if (c.Type.get() != SController::MORPH)
            continue;
        Span<res::Rel32<SGeometry>> targets;
        if (!image.reaches(c.Data, sizeof(SMorph)) || !take(image, c.getMorph()->Targets, targets))
            return false;
        for (u64 k = 0; k < targets.count; ++k)
            if (!linkIndex(targets.base[k], geometries, false))
                return false;
    }
    return true;
}

s32 CResFileManager::postLoadProcess(CResFile* file, io::IReadFile* openFile)
{
    SCollada* root = file ? file->getRoot() : nullptr;
    if (!root)
        return -1;
    if (root->PostProcessed.get() != 0) {
        updateExternalResources(file, openFile);
    } else {
        // A version text that is missing counts as a mismatch.
        const c8* version = textOf(file->getImage(), root->Version);
        if (!version || std::strcmp(version, SCollada::VERSION) != 0) {
            os::Printer::log("- Error - Collada binary version check failed -----", ELL_WARNING);
            os::Printer::log("- Expected versions : 0,0,0,257", ELL_WARNING);
            os::Printer::log(file->getName().c_str(), ELL_WARNING);
            os::Printer::log(version ? version : "", ELL_WARNING);
            const bool refuse = CColladaDatabase::VersionCheckBehavior == 1;
            const ELOG_LEVEL level = refuse ? ELL_ERROR : ELL_WARNING;
            os::Printer::log(refuse ? "- The file won't be loaded\t\t\t\t\t\t\t -"
                                    : "- The file will be loaded\t\t\t\t\t\t\t -",
                             level);
            os::Printer::log("- see CColladaDatabase::setVersionCheckBehavior(...) -", level);
            os::Printer::log("------------------------------------------------------", level);
            if (refuse)
                return -1;
        }
        if (!fixUp(file, openFile)) {
            os::Printer::log("scene file index out of range", file->getName().c_str(), ELL_ERROR);
            return -1;
        }
        root->PostProcessed = 1;
    }
    // Both passes write into the records: what the handle reads is checked
    // again as it now stands.
    if (const c8* error = file->checkAgain()) {
        os::Printer::log(error, file->getName().c_str(), ELL_ERROR);
        return -1;
    }
    return 0;
}

} // namespace collada
} // namespace vdr
