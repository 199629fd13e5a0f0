// The driver base's texture cache and image services.
#include <cmath>
#include <cstring>

#include "CImage.h"
#include "CNullDriver.h"
#include "os.h"

namespace vdr
{
namespace video
{

// Looks a name up by binary search: the cache is ordered by texture name, so a stack-built dummy
// carrying only the name serves as the key. The result is borrowed, with no reference added. The
// search depends on that order, so anything that changes a cached name must go through
// renameTexture.
ITexture* CNullDriver::findTexture(const c8* filename)
{
    SDummyTexture dummy(filename);
    SSurface key;
    key.Surface = &dummy;
    const s32 index = Textures.binary_search(key);
    return index != -1 ? Textures[static_cast<u32>(index)].Surface : nullptr;
}

// Serves the cached texture, or opens, loads and caches the file under the name as given here.
// Failures are not remembered, so the next request for the same name tries the file again.
ITexture* CNullDriver::getTexture(const c8* filename)
{
    ITexture* texture = findTexture(filename);
    if (texture)
        return texture;

    io::IReadFile* file = FileSystem && filename ? FileSystem->createAndOpenFile(filename) : nullptr;
    if (!file) {
        os::Printer::log("Could not open file of texture", filename ? filename : "", ELL_WARNING);
        return nullptr;
    }
    texture = loadTextureFromFile(file, filename);
    // The file was opened here, so it is dropped here, whether or not the load succeeded.
    file->drop();

    if (!texture) {
        os::Printer::log("Could not load texture 3", filename, ELL_ERROR);
        return nullptr;
    }
    // Creation gave the texture one reference and the cache grabs a second; the drop below returns
    // the first. The caller therefore gets a borrowed pointer and must grab it to keep it beyond
    // removeTexture or removeAllTextures.
    addTexture(texture);
    texture->drop(); // the cache holds the only reference
    return texture;
}

ITexture* CNullDriver::getTexture(const core::stringc& filename)
{
    return getTexture(filename.c_str());
}

// The file stays the caller's: it is neither dropped nor kept here. The cache key is the file's
// own name, and flag plays no part in the lookup, so a cached texture is returned whatever flag
// was passed.
ITexture* CNullDriver::getTexture(io::IReadFile* file, bool flag)
{
    if (!file)
        return nullptr;
    ITexture* texture = findTexture(file->getFileName());
    if (texture)
        return texture;

    texture = loadTextureFromFile(file, nullptr, flag);
    if (!texture) {
        os::Printer::log("Could not load texture 4", file->getFileName(), ELL_WARNING);
        return nullptr;
    }
    addTexture(texture);
    texture->drop();
    return texture;
}

ITexture* CNullDriver::loadTextureFromFile(io::IReadFile* file, const c8* hashName, bool flag)
{
    if (!file)
        return nullptr;
    const c8* name = hashName ? hashName : file->getFileName();

    // The first four bytes decide between the native path and the image
    // loaders.
    const s32 start = file->getPos();
    // Zeroed first, so a file shorter than four bytes compares against zeros and not against stack
    // contents.
    c8 magic[4] = {0, 0, 0, 0};
    file->read(magic, 4);
    // The four bytes just read must be given back before anyone parses the file. If this seek
    // fails, the condition is false and control falls to the second seek, which returns null if it
    // fails too.
    if (std::memcmp(magic, "BTEX", 4) == 0 && file->seek(start))
        return createDeviceDependentNativeTextureFromFile(file, name, flag);
    if (!file->seek(start))
        return nullptr;

    IImage* image = createImageFromFile(file);
    if (!image)
        return nullptr;
    ITexture* texture = createDeviceDependentTexture(image, name);
    os::Printer::log("Loaded texture", file->getFileName(), ELL_INFORMATION);
    // The image was only the source for the texture. It is released even when the driver could not
    // create one, in which case null goes back to the caller.
    image->drop();
    return texture;
}

// Indices follow the name order, so adding, renaming or removing a texture can shift them; do not
// hold one across such calls. An index past the end gives null.
ITexture* CNullDriver::getTextureByIndex(u32 index)
{
    return index < Textures.size() ? Textures[index].Surface : nullptr;
}

u32 CNullDriver::getTextureCount() const
{
    return Textures.size();
}

void CNullDriver::renameTexture(ITexture* texture, const c8* newName)
{
    if (!texture)
        return;
    texture->setName(newName);
    // Any entry may be out of place now: sort the whole cache again, whatever
    // its sorted flag says.
    if (Textures.size() > 1)
        core::heapsort(Textures.pointer(), static_cast<s32>(Textures.size()));
    Textures.sort();
}

// Does not look for an existing entry of the same name, so two textures with equal names can sit
// in the cache together. Sorting after each insertion keeps findTexture's search valid.
void CNullDriver::addTexture(ITexture* texture)
{
    if (!texture)
        return;
    SSurface s;
    s.Surface = texture;
    texture->grab();
    Textures.push_back(s);
    Textures.sort();
}

void CNullDriver::removeTexture(ITexture* texture)
{
    if (!texture)
        return;
    for (u32 i = 0; i < Textures.size(); ++i) {
        if (Textures[i].Surface == texture) {
            // Gives back the reference taken by addTexture, which may destroy the texture. From
            // here on the pointer must not be dereferenced; only the index is used.
            texture->drop();
            Textures.erase(i);
            return;
        }
    }
}

void CNullDriver::removeAllTextures()
{
    deleteAllTextures();
}

// Only the cache's references go: a texture that someone else has grabbed lives on, but can no
// longer be found by name.
void CNullDriver::deleteAllTextures()
{
    for (u32 i = 0; i < Textures.size(); ++i)
        Textures[i].Surface->drop();
    Textures.clear();
}

// Builds a cleared image, lets the driver make a texture from it, and caches the result. The
// cached texture is returned as a borrowed pointer, and null means nothing was added.
ITexture* CNullDriver::addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format)
{
    if (!name)
        return nullptr;
    IImage* image = new (EMH_DEFAULT) CImage(format, size);
    // The texture starts cleared, not with whatever the heap held.
    if (void* pixels = image->lock())
        std::memset(pixels, 0, image->getImageDataSizeInBytes());
    image->unlock();
    ITexture* texture = createDeviceDependentTexture(image, name);
    image->drop();
    if (!texture)
        return nullptr;
    addTexture(texture);
    texture->drop();
    return texture;
}

// The image remains the caller's and is not dropped here. As with the other creation paths, the
// creation reference is dropped once the cache has its own.
ITexture* CNullDriver::addTexture(const c8* name, IImage* image)
{
    if (!name || !image)
        return nullptr;
    ITexture* texture = createDeviceDependentTexture(image, name);
    if (!texture)
        return nullptr;
    addTexture(texture);
    texture->drop();
    return texture;
}

// With this answer getTexture reports a failed load and addTexture caches nothing. An override
// must return a texture carrying one reference of its own, because the callers drop it after
// caching.
ITexture* CNullDriver::createDeviceDependentTexture(IImage*, const c8*)
{
    return nullptr;
}

ITexture* CNullDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile*, const c8*, bool)
{
    return nullptr;
}

IImage* CNullDriver::createImageFromFile(const c8* filename)
{
    if (!filename)
        return nullptr;
    io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(filename) : nullptr;
    if (!file) {
        os::Printer::log("Could not open file of image", filename, ELL_WARNING);
        return nullptr;
    }
    IImage* image = createImageFromFile(file);
    file->drop();
    return image;
}

// Tries loaders in order of registration, and the first image produced wins; the caller owns it. A
// loader that claims the extension but fails does not end the search: the second pass can still
// find another by content, for instance when a file has the wrong extension.
IImage* CNullDriver::createImageFromFile(io::IReadFile* file)
{
    if (!file)
        return nullptr;

    // First the loaders that know the name, then those that know the content.
    for (u32 i = 0; i < SurfaceLoader.size(); ++i) {
        if (SurfaceLoader[i]->isALoadableFileExtension(file->getFileName())) {
            file->seek(0);
            IImage* image = SurfaceLoader[i]->loadImage(file);
            if (image)
                return image;
        }
    }
    for (u32 i = 0; i < SurfaceLoader.size(); ++i) {
        // The previous check or load may have moved the file position, so the file is rewound
        // before each check and again before each load.
        file->seek(0);
        if (SurfaceLoader[i]->isALoadableFileFormat(file)) {
            file->seek(0);
            IImage* image = SurfaceLoader[i]->loadImage(file);
            if (image)
                return image;
        }
    }
    return nullptr;
}

// Asks the writers in order and stops at the first success. A writer that fails, or a file that
// cannot be opened, passes the turn to the next writer accepting the extension. False means none
// succeeded.
bool CNullDriver::writeImageToFile(IImage* image, const c8* filename, u32 param)
{
    if (!FileSystem || !filename)
        return false;
    for (u32 i = 0; i < SurfaceWriter.size(); ++i) {
        if (!SurfaceWriter[i]->isAWriteableFileExtension(filename))
            continue;
        io::IWriteFile* file = FileSystem->createAndWriteFile(filename, false);
        if (!file)
            continue;
        const bool written = SurfaceWriter[i]->writeImage(file, image, param);
        file->drop();
        if (written)
            return true;
    }
    return false;
}

IImage* CNullDriver::createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                         bool ownForeignMemory, bool deleteMemory)
{
    return new (EMH_DEFAULT) CImage(format, size, data, ownForeignMemory, deleteMemory);
}

// The new image carries one reference, which belongs to the caller; release it with drop.
IImage* CNullDriver::createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size)
{
    return new (EMH_DEFAULT) CImage(format, size);
}

IImage* CNullDriver::createImage(ECOLOR_FORMAT format, IImage* imageToConvert)
{
    return new (EMH_DEFAULT) CImage(format, imageToConvert);
}

IImage* CNullDriver::createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                                 const core::dimension2d<s32>& size)
{
    return new (EMH_DEFAULT) CImage(imageToCopy, pos, size);
}

// Colour keys and normal maps rewrite a texture's pixels in place.

namespace
{

//! Locks a 16- or 32-bit texture for a pixel rewrite; null (with the error
//! logged) for another format or a failed lock.
void* lockForRewrite(ITexture* texture, const c8* formatError, const c8* lockError)
{
    // The format is checked before locking, so a refusal leaves nothing to unlock. A non-null
    // result means the texture is locked and the caller must unlock it. The texture itself must
    // not be null.
    const ECOLOR_FORMAT format = texture->getColorFormat();
    if (format != ECF_A1R5G5B5 && format != ECF_A8R8G8B8) {
        os::Printer::log(formatError, ELL_ERROR);
        return nullptr;
    }
    void* data = texture->lock();
    if (!data)
        os::Printer::log(lockError, ELL_ERROR);
    return data;
}

const c8* const COLOR_KEY_FORMAT_ERROR = "Error: Unsupported texture color format for making color key channel.";
const c8* const COLOR_KEY_LOCK_ERROR = "Could not lock texture for making color key channel.";

//! Makes the pixels equal to the key transparent 0 and every other pixel
//! opaque. With keyAt the key is the texture's own pixel there.
void applyColorKey(ITexture* texture, SColor color, const core::position2d<s32>* keyAt)
{
    if (!texture)
        return;
    const core::dimension2d<s32> size = texture->getSize();
    // A position outside the texture ends the call before the lock, leaving the pixels untouched
    // and logging nothing.
    if (keyAt && (keyAt->X < 0 || keyAt->Y < 0 || keyAt->X >= size.Width || keyAt->Y >= size.Height))
        return;
    void* data = lockForRewrite(texture, COLOR_KEY_FORMAT_ERROR, COLOR_KEY_LOCK_ERROR);
    if (!data)
        return;

    const size_t keyIndex = keyAt ? static_cast<size_t>(keyAt->X) + static_cast<size_t>(keyAt->Y) * size.Width : 0;
    const size_t height = size.Height > 0 ? static_cast<size_t>(size.Height) : 0;
    if (texture->getColorFormat() == ECF_A1R5G5B5) {
        u16* p = static_cast<u16*>(data);
        const size_t count = texture->getPitch() / 2 * height;
        // Packs the 8-bit channels into five bits each, with the alpha bit forced on. Opaque red
        // 0xFFFF0000 gives 0x7C00 for red and 0 for the others, so the key is 0xFC00.
        const u16 key = keyAt ? static_cast<u16>(p[keyIndex] | 0x8000)
                              : static_cast<u16>(0x8000 | ((color.color >> 9) & 0x7C00) | ((color.color >> 6) & 0x3E0) |
                                                 ((color.color >> 3) & 0x1F));
        for (size_t i = 0; i < count; ++i) {
            // Alpha is forced on before comparing, so only colour decides: 0x7C00 and 0xFC00 both
            // match the key 0xFC00 and become 0. Old alpha is lost, so pixels cleared by an
            // earlier key return as opaque black unless the new key is black.
            const u16 c = static_cast<u16>(p[i] | 0x8000);
            p[i] = c == key ? 0 : c;
        }
    } else {
        u32* p = static_cast<u32*>(data);
        const size_t count = texture->getPitch() / 4 * height;
        const u32 key = (keyAt ? p[keyIndex] : color.color) | 0xFF000000u;
        for (size_t i = 0; i < count; ++i) {
            const u32 c = p[i] | 0xFF000000u;
            p[i] = c == key ? 0 : c;
        }
    }
    texture->unlock();
}

//! The height byte of a pixel: the red byte of a 32-bit pixel, the mean of
//! the three channels of a 16-bit one.
inline u32 heightByte(const void* pixels, bool is32, size_t index)
{
    if (is32)
        return (static_cast<const u32*>(pixels)[index] >> 16) & 0xFF;
    const u32 c = static_cast<const u16*>(pixels)[index];
    return ((((c >> 10) & 0x1F) << 3) + (((c >> 5) & 0x1F) << 3) + ((c & 0x1F) << 3)) / 3;
}

//! 255 * (0.5 + 0.5 t), truncated.
inline u32 normalByte(f32 t)
{
    return static_cast<u32>(core::sat_cast<s32>(255.f * (0.5f + 0.5f * t)));
}

} // namespace

void CNullDriver::makeColorKeyTexture(ITexture* texture, SColor color) const
{
    applyColorKey(texture, color, nullptr);
}

// The colour passed on is a filler: with a position given, the key is read from the texture.
void CNullDriver::makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const
{
    applyColorKey(texture, SColor(0), &colorKeyPixelPos);
}

// Treats the pixels as a height field, takes height differences between neighbours along both
// axes, and stores the normalised cross product of the two slopes as a colour.
void CNullDriver::makeNormalMapTexture(ITexture* texture, f32 amplitude) const
{
    if (!texture)
        return;
    void* data = lockForRewrite(texture, "Error: Unsupported texture color format for making normal map.",
                                "Could not lock texture for making normal map.");
    if (!data)
        return;

    const bool is32 = texture->getColorFormat() == ECF_A8R8G8B8;
    const core::dimension2d<s32> size = texture->getSize();
    const f32 hh = static_cast<f32>(size.Width) / static_cast<f32>(size.Height);
    const f32 vh = static_cast<f32>(size.Height) / static_cast<f32>(size.Width);
    // Scales height bytes so that 255 becomes exactly the amplitude.
    const f32 a = amplitude / 255.f;
    // Row length in pixels, not bytes. The walk and the wrap-around both use it, so any padding at
    // the end of a row counts as columns.
    const s32 pitch = static_cast<s32>(texture->getPitch() / (is32 ? 4 : 2));
    const s32 height = size.Height > 0 ? size.Height : 0;

    // Heights come from a copy: the pixels are rewritten as the walk goes.
    const size_t bytes = static_cast<size_t>(texture->getPitch()) * static_cast<size_t>(height);
    // At least one byte is requested, so an empty texture does not ask for a zero-sized block. On
    // failure the texture must still be unlocked before returning.
    u8* copy = new (EMH_DEFAULT) u8[bytes ? bytes : 1];
    if (!copy) {
        texture->unlock();
        return;
    }
    std::memcpy(copy, data, bytes);

    // Columns and rows wrap around the edges.
    auto H = [&](s32 x, s32 y) -> f32 {
        x = x < 0 ? pitch - 1 : (x >= pitch ? 0 : x);
        y = y < 0 ? height - 1 : (y >= height ? 0 : y);
        return a * static_cast<f32>(heightByte(copy, is32, static_cast<size_t>(y) * pitch + x));
    };

    for (s32 x = 0; x < pitch; ++x) {
        for (s32 y = 0; y < height; ++y) {
            const f32 fx = static_cast<f32>(x), fy = static_cast<f32>(y);
            const core::vector3df h((fx - 1) * hh - (fx + 1) * hh, H(x - 1, y) - H(x + 1, y), fy * vh - fy * vh);
            const f32 dV = is32 ? H(x, y + 1) - H(x, y - 1) : H(x, y - 1) - H(x, y + 1);
            const core::vector3df v(fx * hh - fx * hh, dV, (fy - 1) * vh - (fy + 1) * vh);

            core::vector3df n(h.Y * v.Z - h.Z * v.Y, h.Z * v.X - h.X * v.Z, h.X * v.Y - h.Y * v.X);
            const f32 sq = n.X * n.X + n.Y * n.Y + n.Z * n.Z;
            // A zero vector has no direction; skipping it avoids dividing by zero.
            if (sq != 0.f) {
                const f32 len = std::sqrt(sq);
                n.X /= len;
                n.Y /= len;
                n.Z /= len;
            }

            const size_t index = static_cast<size_t>(y) * pitch + x;
            // X goes to red, Z to green and Y to blue. The 32-bit form also keeps the original
            // height in alpha, while the 16-bit form has one alpha bit, which is set. There a byte
            // of 127 keeps its top five bits, 15.
            if (is32) {
                const u32 alpha = heightByte(copy, true, index);
                static_cast<u32*>(data)[index] = (alpha << 24) | ((normalByte(n.X) & 0xFF) << 16) |
                                                 ((normalByte(n.Z) & 0xFF) << 8) | (normalByte(n.Y) & 0xFF);
            } else {
                static_cast<u16*>(data)[index] =
                    static_cast<u16>(0x8000 | ((normalByte(n.X) & 0xF8) << 7) | ((normalByte(n.Z) & 0xF8) << 2) |
                                     ((normalByte(n.Y) >> 3) & 0x1F));
            }
        }
    }

    delete[] copy;
    texture->unlock();
    // The smaller levels still derive from the old pixels, so they are rebuilt, after the unlock
    // has handed the new ones back.
    texture->regenerateMipMapLevels();
}

} // namespace video
} // namespace vdr
