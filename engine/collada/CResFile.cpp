/*
 * Takes a scene file's image in place or streamed, finds its root record and has the records
 * checked before the constructor returns. A failure leaves its reason in Error and the image not
 * valid. Textures bound later are numbered by their position in Textures plus one, which leaves 0
 * free for no texture.
 */
#include "CResFile.h"

#include "CResFileCheck.h"
#include "CResFileManager.h"
#include "VideruroDevice.h"

namespace vdr
{
namespace collada
{

CResFile::CResFile(const c8* name, io::IReadFile* file, bool inPlace)
    : HeldFile(nullptr), Name(name ? name : ""), Root(nullptr), Error(nullptr)
{
    if (!file) {
        Error = "no file";
        return;
    }
    if (inPlace && file->isAllInMemory()) {
        // Stays set even when a later step fails: the destructor tells by this pointer whether to
        // drop the file or to delete a block of its own.
        HeldFile = file;
        HeldFile->grab();
        // The memory file's own block is relocated where it lies.
        const void* buffer = file->getBuffer();
        if (!buffer) {
            Error = "no image in the file";
            return;
        }
        Image.Image = static_cast<u8*>(const_cast<void*>(buffer));
        Image.Size = file->getSize() > 0 ? static_cast<u32>(file->getSize()) : 0;
        if (Image.Init() == 0)
            Image.Valid = 1;
    } else {
        CResFileReader reader(file);
        Image.Init(&reader);
    }
    if (!Image.Valid) {
        Error = Image.Error;
        return;
    }
    if (!Image.reaches(rootField(Image), sizeof(SCollada))) {
        Error = "root record outside the image";
        Image.Valid = 0;
        return;
    }
    Root = rootField(Image).get();
    checkAgain();
}

const c8* CResFile::checkAgain()
{
    if (!Root)
        return Error;
    // Valid is only cleared here, so a file that failed once stays invalid even if a later check
    // finds nothing.
    Error = checkRecords(Image, *Root);
    if (Error)
        Image.Valid = 0;
    return Error;
}

CResFile::~CResFile()
{
    releaseTextures();
    if (HeldFile)
        HeldFile->drop();
    else
        delete[] Image.Image;
}

u32 CResFile::bindTexture(video::ITexture* texture)
{
    if (!texture)
        return 0;
    texture->grab();
    Textures.push_back(texture);
    return Textures.size();
}

video::ITexture* CResFile::getTexture(u32 slot) const
{
    return slot >= 1 && slot <= Textures.size() ? Textures[slot - 1] : nullptr;
}

video::ITexture* CResFile::getTexture(const SImage& image) const
{
    return image.isFileList() ? nullptr : getTexture(image.getTextureSlot());
}

video::ITexture* CResFile::getTexture(const SImageFileList& list, u32 key) const
{
    return key < list.getKeyCount() ? getTexture(list.getTextureSlots()[key].get()) : nullptr;
}

void CResFile::releaseTextures()
{
    CResFileManager* cache = CResFileManager::s_Inst;
    VideruroDevice* device = cache ? cache->getDevice() : nullptr;
    video::IVideoDriver* driver = device ? device->getVideoDriver() : nullptr;
    // The references go in the order they were taken, which is the order of
    // the images; drop() says whether the texture is gone.
    for (u32 i = 0; i < Textures.size(); ++i) {
        video::ITexture* t = Textures[i];
        // True means the object is gone and t must not be read again. With the driver's list and
        // two bindings the count is 3: the first drop leaves 2, the second leaves 1, and only then
        // is the texture removed from the driver.
        if (t->drop())
            continue;
        if (driver && cache->AutoUnload && t->getReferenceCount() == 1)
            driver->removeTexture(t);
    }
    Textures.clear();
}

} // namespace collada
} // namespace vdr
