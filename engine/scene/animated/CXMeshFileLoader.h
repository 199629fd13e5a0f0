#ifndef VDR_C_X_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_X_MESH_FILE_LOADER_H_INCLUDED

#include "CSkinnedMesh.h"
#include "IMeshLoader.h"
#include "MeshFileBytes.h"
#include "S3DVertex.h"
#include "SMaterial.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{
class IFileSystem;
class IReadFile;
} // namespace io
namespace scene
{

class ISceneManager;

//! Reads X files, text ("txt ") or uncompressed binary ("bin ", 4- or 8-byte
//! floats), into a skinned mesh: frames become joints, meshes buffers (one
//! per material), skin weights and animation keys go into the joints.
//!
//! The work is split by stage: CXMeshFileReader.cpp takes the file in and
//! reads tokens and numbers, CXMeshFileDataObjects.cpp the frames, meshes
//! and materials, CXMeshFileAnimation.cpp the animation sets, and
//! CXMeshFileLoader.cpp assembles the buffers.
class CXMeshFileLoader : public IMeshLoader
{
public:
    CXMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs);
    ~CXMeshFileLoader() override;

    //! True when the name ends in ".x".
    bool isALoadableFileExtension(const c8* filename) const override;
    //! The finalised skinned mesh with one reference for the caller; null
    //! when the file cannot be read or its header is refused.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    //! One mesh as parsed, waiting for the assembly.
    struct SXMesh
    {
        //! Per face: three times the triangles it was cut into.
        core::array<u32> FaceIndexCounts;
        //! The buffer of each material (borrowed from the skinned mesh).
        core::array<SSkinMeshBuffer*> Buffers;
        core::array<video::S3DVertex> Vertices;
        core::array<u32> TriangleIndices;
        core::array<u32> TriangleMaterials;
        core::array<video::SMaterial> Materials;
        s32 JointIndex = -1;
        bool HasSkinWeights = false;
        bool HasVertexColors = false;
        core::array<u32> WeightJointIndices;
        core::array<u32> WeightSlots;
    };

    struct SXTemplateMaterial
    {
        core::stringc Name;
        video::SMaterial Material;
    };

    // The reader, public for the tests of the tokenizer and number readers:
    // readFileIntoMemory sets the read state they work on.
    bool readFileIntoMemory(io::IReadFile* file);
    core::stringc getNextToken();
    bool getNextTokenAsString(core::stringc& out);
    u32 readInt();
    f32 readFloat();
    bool readVector2(core::vector2df& vec);
    bool readVector3(core::vector3df& vec);
    bool readMatrix(core::matrix4& mat);
    bool readRGB(video::SColor& color);
    bool readRGBA(video::SColor& color);
    bool readHeadOfDataObject(core::stringc* outname = nullptr);
    bool checkForOneFollowingSemicolons();
    bool checkForTwoFollowingSemicolons();
    bool checkForClosingBrace();
    bool parseDataObjectTemplate();
    bool parseUnknownDataObject();
    //! Bytes not read yet.
    u32 bytesLeft() const { return static_cast<u32>(DataEnd - ReadPos); }

private:
    bool load(io::IReadFile* file);
    void clearReadState();
    void assembleMesh(SXMesh& mesh);

    void findNextNoneWhiteSpace();
    void findNextNoneWhiteSpaceNumber();
    void readUntilEndOfLine();
    u16 readBinWord();
    u32 readBinDWord();
    //! Binary number reading: opens the next list when none is open.
    bool openBinaryValue();
    //! A count read from the file whose entries, each taking at least
    //! minBytes, must fit the bytes left; logs and fails otherwise.
    bool readCount(u32& count, const c8* what, u32 minBytes = 1);

    //! False when the file is cut short: its data ends inside an object,
    //! or a count promises more entries than the data can hold.
    bool parseFile();
    bool parseDataObject();
    bool parseDataObjectFrame(ISkinnedMesh::SJoint* parent);
    bool parseDataObjectTransformationMatrix(core::matrix4& mat);
    bool parseDataObjectMesh(SXMesh& mesh);
    bool parseDataObjectMeshNormals(SXMesh& mesh);
    bool parseDataObjectMeshTextureCoords(SXMesh& mesh);
    bool parseDataObjectMeshVertexColors(SXMesh& mesh);
    bool parseDataObjectMeshMaterialList(SXMesh& mesh);
    bool parseDataObjectMaterial(video::SMaterial& material);
    bool parseDataObjectTextureFilename(core::stringc& texname);
    bool parseDataObjectSkinMeshHeader(SXMesh& mesh);
    bool parseDataObjectSkinWeights(SXMesh& mesh);
    bool parseDataObjectAnimationSet();
    bool parseDataObjectAnimation();
    bool parseDataObjectAnimationKey(ISkinnedMesh::SJoint* joint);

    ISceneManager* SceneManager;
    io::IFileSystem* FileSystem;
    CSkinnedMesh* AnimatedMesh;
    bool IsBinary;
    u32 ListValuesLeft;
    //! The file's bytes: a memory file's own block, or a copy read in.
    CFileBlock FileBlock;
    const c8* FileData;
    const c8* ReadPos;
    const c8* DataEnd;
    u8 FloatWidth;
    u32 FrameDepth;
    //! Set by a count that the data cannot hold, and by the parse reaching
    //! the data's end between objects.
    bool CutShort = false;
    bool CleanEnd = false;
    static constexpr const c8* CUT_SHORT = "X loader: file cut short";
    core::stringc FilePath;
    core::array<SXMesh*> Meshes;
    core::array<SXTemplateMaterial> NamedMaterials;
};

} // namespace scene
} // namespace vdr

#endif
