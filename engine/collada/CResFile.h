#ifndef VDR_C_RES_FILE_H_INCLUDED
#define VDR_C_RES_FILE_H_INCLUDED

#include "IReadFile.h"
#include "IReferenceCounted.h"
#include "ITexture.h"
#include "SCollada.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace collada
{

//! The streamed load's reader over an engine read file; it does not own the
//! file.
class CResFileReader : public res::FileReader
{
public:
    explicit CResFileReader(io::IReadFile* file) : File(file) {}

    s32 read(void* buffer, u32 size) override { return File->read(buffer, size); }
    bool seek(long position, bool relative) override { return File->seek(static_cast<s32>(position), relative); }
    s32 getSize() override { return File->getSize(); }

private:
    io::IReadFile* File;
};

//! One loaded scene file: its relocated image, the name the cache keeps it
//! under and the textures bound to its images.
//!
//! The image is checked when the file is made and again after the post-load
//! pass: every library, every record identifier and node tree and every
//! record the cache and the database handle follow lie inside the image, with
//! their texts ending there, and every fixed-up link lands on a record of its
//! list. Code that reads further records (meshes, skins, key values) checks
//! them with contains() and the image's reaches()/holds()/isText().
class CResFile : public IReferenceCounted
{
public:
    //! Takes the image from the open file: in place (its own memory,
    //! relocated where it lies; the file is held) when asked and when the file
    //! is all in memory, else streamed into a new block.
    CResFile(const c8* name, io::IReadFile* file, bool inPlace);
    ~CResFile() override;

    const core::stringc& getName() const { return Name; }

    //! Whether the image was loaded, relocated and checked.
    bool isValid() const { return Image.Valid != 0; }
    //! Why the file is not valid, or null.
    const c8* getError() const { return Error; }

    //! The root record; null when the file is not valid.
    SCollada* getRoot() const { return isValid() ? Root : nullptr; }
    //! Checks the records as they now stand (after a pass that wrote into
    //! them); a file that fails is no longer valid. Null, or the reason.
    const c8* checkAgain();
    const res::File& getImage() const { return Image; }
    bool contains(const void* p, u64 bytes) const { return Image.contains(p, bytes); }

    //! Takes one reference on the texture for the file and returns the slot
    //! number an image record keeps for it (0 for no texture).
    u32 bindTexture(video::ITexture* texture);
    //! The texture of a slot number; null for 0 or a number the file never
    //! gave.
    video::ITexture* getTexture(u32 slot) const;
    //! The texture of a single image.
    video::ITexture* getTexture(const SImage& image) const;
    //! The texture of one key of an image file list.
    video::ITexture* getTexture(const SImageFileList& list, u32 key) const;
    u32 getTextureCount() const { return Textures.size(); }

    //! Drops the file's reference on every texture it bound, in the order
    //! they were bound; while the cache's auto-unload flag is set, a texture
    //! that then only the driver's list holds leaves the driver too.
    void releaseTextures();

private:
    //! The in-place file whose memory holds the image, or null.
    io::IReadFile* HeldFile;
    core::stringc Name;
    res::File Image;
    //! Found once: a later write into the header cannot move it.
    SCollada* Root;
    core::array<video::ITexture*> Textures;
    const c8* Error;
};

} // namespace collada
} // namespace vdr

#endif
