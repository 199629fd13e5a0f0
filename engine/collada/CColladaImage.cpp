#include "CColladaImage.h"

namespace vdr
{
namespace collada
{

CImage::CImage(const CColladaDatabase& database, SImage* image) : IObject(database), Texture(nullptr), Image(image)
{
    const CResFile* file = Database.getResFile();
    if (!Image || !file)
        return;
    setId(Image->Id.c_str());
    // A texture list starts on its first key; the loaded file checked that
    // the list and its slots lie inside the image.
    Texture = Image->isFileList() ? file->getTexture(*Image->getFileList(), 0) : file->getTexture(*Image);
}

} // namespace collada
} // namespace vdr
