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
    class STokens;

    static void goNextLine(loader::SByteReader& in);
    //! Binary: three floats from the reader; text (tokens given): the
    //! numbers of the next three tokens.
    static bool getNextVector(loader::SByteReader& in, STokens* text, core::vector3df& vec);
    //! A text facet's normal up to and with "outer": false when "outer"
    //! is missing; given is false when the normal is not three finite
    //! numbers.
    static bool readTextNormal(STokens& text, core::vector3df& normal, bool& given);
    //! The unit normal of a facet's three vertices; zero when they span no
    //! area.
    static core::vector3df facetNormal(const core::vector3df (&v)[3]);
};

//! The colour of a binary facet's attribute word: bit 15 set, five bits each
//! of red, green and blue; opaque white otherwise.
video::SColor stlFacetColor(u16 attribute);

} // namespace scene
} // namespace vdr

#endif
