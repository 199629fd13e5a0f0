#ifndef VDR_C_STL_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_STL_MESH_FILE_LOADER_H_INCLUDED

#include <cstring>

#include "IMeshLoader.h"
#include "S3DVertex.h"
#include "vdrString.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

namespace loader
{
class SByteReader;
}

//! Reads STL files, ASCII ("solid" at the very start) or binary, into
//! standard vertices as they stand in the file. A buffer takes 21,845 facets;
//! the next facet opens a further buffer.
class CSTLMeshFileLoader : public IMeshLoader
{
public:
    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    //! A token in place in the file's data.
    struct SToken
    {
        const c8* Text;
        u32 Length;
        bool operator==(const c8* word) const
        {
            return std::strlen(word) == Length && std::memcmp(Text, word, Length) == 0;
        }
    };

    static void goNextWord(loader::SByteReader& in);
    static void goNextLine(loader::SByteReader& in);
    static SToken getNextToken(loader::SByteReader& in);
    static bool getNextVector(loader::SByteReader& in, core::vector3df& vec, bool binary);
};

//! The colour of a binary facet's attribute word: bit 15 set, five bits each
//! of red, green and blue; opaque white otherwise.
video::SColor stlFacetColor(u16 attribute);

} // namespace scene
} // namespace vdr

#endif
