// The data objects of an X file: frames, meshes with their normals,
// coordinates, colours and materials, and skin weights.

#include <unordered_set>
#include <vector>

#include "CXMeshFileLoader.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MeshLoaderPath.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

//! Frames nested deeper than this are refused: each level is a recursion
//! here and in the mesh's matrix passes.
const u32 MAX_FRAME_DEPTH = 256;

// Returns the index rather than the pointer because meshes and skin weights refer to joints by
// their place in the mesh's joint array. With duplicate names the first joint wins; -1 means no
// joint has the name.
s32 findJoint(const core::array<ISkinnedMesh::SJoint*>& joints, const core::stringc& name)
{
    for (u32 i = 0; i < joints.size(); ++i)
        if (joints[i]->Name == name)
            return static_cast<s32>(i);
    return -1;
}

//! Whether target lies in the subtree of joint (joint included).
bool inSubtree(const ISkinnedMesh::SJoint* joint, const ISkinnedMesh::SJoint* target)
{
    // An explicit stack replaces recursion, so the depth of the tree does not use up the call
    // stack.
    std::vector<const ISkinnedMesh::SJoint*> stack(1, joint);
    // A joint can be listed under more than one parent, since a repeated frame name adds the same
    // joint again. If A has children B and C and both list D, the set makes sure that D's children
    // are pushed only once.
    std::unordered_set<const ISkinnedMesh::SJoint*> visited;
    while (!stack.empty()) {
        const ISkinnedMesh::SJoint* j = stack.back();
        stack.pop_back();
        if (j == target)
            return true;
        if (!visited.insert(j).second)
            continue;
        for (u32 c = 0; c < j->Children.size(); ++c)
            stack.push_back(j->Children[c]);
    }
    return false;
}

} // namespace

// Reads top-level objects until one returns false, which happens both at the ordinary end and on a
// broken object. CleanEnd tells the two apart. An object that breaks at byte 500 of 900 leaves
// ReadPos before DataEnd and still gives true, while one that breaks with all data used up gives
// false.
bool CXMeshFileLoader::parseFile()
{
    // Both flags are cleared before each parse because the object readers here raise CutShort but
    // do not lower it again.
    CutShort = false;
    CleanEnd = false;
    while (parseDataObject()) {
    }
    // The data ending inside an object, or before the entries a count
    // promises, is a file cut short. An object broken before the end ends
    // the parse there, and what came before it stands.
    return !CutShort && (CleanEnd || ReadPos < DataEnd);
}

bool CXMeshFileLoader::parseDataObject()
{
    // Remembers where the token began. In binary data an empty token that started before DataEnd
    // means leftover bytes that formed no token, so the end does not count as clean; in text,
    // trailing blanks are allowed.
    const c8* start = ReadPos;
    const core::stringc objectName = getNextToken();
    if (objectName.empty()) {
        // No token after the last object (binary: no byte): the file ends
        // where it may.
        CleanEnd = ReadPos >= DataEnd && (!IsBinary || start == DataEnd);
        return false;
    }
    if (objectName == "template")
        return parseDataObjectTemplate();
    if (objectName == "Frame")
        return parseDataObjectFrame(nullptr);
    if (objectName == "Mesh") {
        SXMesh* mesh = new (EMH_DEFAULT) SXMesh;
        // The mesh is stored before it is parsed, so Meshes holds it even if the parse fails
        // halfway, and whatever was read up to then stays reachable.
        Meshes.push_back(mesh);
        return parseDataObjectMesh(*mesh);
    }
    if (objectName == "AnimationSet")
        return parseDataObjectAnimationSet();
    if (objectName == "Material") {
        NamedMaterials.push_back(SXTemplateMaterial());
        // The name must be taken here, ahead of the opening brace, because parseDataObjectMaterial
        // asks for the head without a name. Material lists later find the entry by this name.
        NamedMaterials.getLast().Name = getNextToken();
        return parseDataObjectMaterial(NamedMaterials.getLast().Material);
    }
    // A surplus closing brace is only logged, and reading goes on with the next object.
    if (objectName == "}") {
        os::Printer::log("} found in dataObject", ELL_WARNING);
        return true;
    }
    os::Printer::log("Unknown data object in animation of .x file", objectName.c_str(), ELL_WARNING);
    return parseUnknownDataObject();
}

// Turns a frame into a joint and reads its contents, calling itself for nested frames with this
// joint as their parent. The parent is null for a top-level frame. The joint may already exist,
// because an Animation or SkinWeights object that came earlier in the file creates one for a name
// it does not find.
bool CXMeshFileLoader::parseDataObjectFrame(ISkinnedMesh::SJoint* parent)
{
    core::stringc name;
    if (!readHeadOfDataObject(&name)) {
        os::Printer::log("No opening brace in Frame found in x file", ELL_WARNING);
        return false;
    }
    // FrameDepth counts the frames currently open. With 255 open, one more is accepted; with 256
    // open, the next is refused, and the false result ends the parse through all the callers.
    if (FrameDepth >= MAX_FRAME_DEPTH) {
        os::Printer::log("X loader: frames nested too deep", ELL_WARNING);
        return false;
    }

    core::array<ISkinnedMesh::SJoint*>& joints = AnimatedMesh->getAllJoints();
    // An unnamed frame never matches an existing joint. Otherwise all unnamed frames would share
    // the first joint with an empty name.
    s32 index = name.empty() ? -1 : findJoint(joints, name);
    ISkinnedMesh::SJoint* joint = nullptr;
    if (index >= 0) {
        joint = joints[static_cast<u32>(index)];
        if (parent) {
            // A frame that names one of its own ancestors would close a loop
            // in the joint tree.
            if (inSubtree(joint, parent)) {
                os::Printer::log("X loader: frame inside itself", name.c_str(), ELL_WARNING);
                return false;
            }
            // The joint exists already, so only the link from the parent is added. Its keys and
            // weights from earlier objects stay as they are.
            parent->Children.push_back(joint);
        }
    } else {
        joint = AnimatedMesh->createJoint(parent);
        joint->Name = name;
        // joints refers to the mesh's own array, so it already includes the new joint as its last
        // entry: with 5 joints before, the new index is 5.
        index = static_cast<s32>(joints.size()) - 1;
    }

    // Raised only after the early returns above. From here every way out of the loop is a break,
    // so the single decrement below keeps the count balanced on success and on failure.
    ++FrameDepth;
    bool ok = true;
    for (;;) {
        const core::stringc objectName = getNextToken();
        if (objectName.empty()) {
            os::Printer::log("Unexpected ending found in Frame in x file.", ELL_WARNING);
            ok = false;
            break;
        }
        if (objectName == "}")
            break;
        if (objectName == "Frame") {
            ok = parseDataObjectFrame(joint);
        } else if (objectName == "FrameTransformMatrix") {
            // The matrix is read straight into the joint. If a frame has several, the last one
            // stands.
            ok = parseDataObjectTransformationMatrix(joint->LocalMatrix);
        } else if (objectName == "Mesh") {
            SXMesh* mesh = new (EMH_DEFAULT) SXMesh;
            // Ties the mesh to the joint of the frame that encloses it, by index into the joint
            // array. A mesh at the top level of the file gets no such index from this parser.
            mesh->JointIndex = index;
            Meshes.push_back(mesh);
            ok = parseDataObjectMesh(*mesh);
        } else {
            os::Printer::log("Unknown data object in frame in x file", objectName.c_str(), ELL_WARNING);
            ok = parseUnknownDataObject();
        }
        if (!ok)
            break;
    }
    --FrameDepth;
    return ok;
}

// Reads into mat before the punctuation is checked, so a failure at the semicolon or brace still
// leaves the new values in the joint.
bool CXMeshFileLoader::parseDataObjectTransformationMatrix(core::matrix4& mat)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Transformation Matrix found in x file", ELL_WARNING);
        return false;
    }
    readMatrix(mat);
    if (!checkForOneFollowingSemicolons()) {
        os::Printer::log("No finishing semicolon in Transformation Matrix found in x file", ELL_WARNING);
        return false;
    }
    if (!checkForClosingBrace()) {
        os::Printer::log("No closing brace in Transformation Matrix found in x file", ELL_WARNING);
        return false;
    }
    return true;
}

// Vertices and faces come first and in this order; the optional objects after them can follow in
// any order. Normals, colours and materials refer back to the vertices, triangles and face sizes
// filled in here, so these arrays must be complete before the loop at the end starts.
bool CXMeshFileLoader::parseDataObjectMesh(SXMesh& mesh)
{
    core::stringc name;
    if (!readHeadOfDataObject(&name)) {
        os::Printer::log("No opening brace in Mesh found in x file", ELL_WARNING);
        return false;
    }

    u32 nVertices;
    if (!readCount(nVertices, "Mesh vertices", 3))
        return false;
    mesh.Vertices.set_used(nVertices);
    for (u32 n = 0; n < nVertices; ++n) {
        video::S3DVertex& v = mesh.Vertices[n];
        readVector3(v.Position);
        // These defaults stay for vertices that no later object covers: zero normal, zero
        // coordinates, opaque white.
        v.Normal.set(0.f, 0.f, 0.f);
        v.TCoords.set(0.f, 0.f);
        v.Color.set(255, 255, 255, 255);
    }
    if (!checkForTwoFollowingSemicolons()) {
        os::Printer::log("No finishing semicolon in Mesh Vertex Array found in x file", ELL_WARNING);
        return false;
    }

    u32 nFaces;
    if (!readCount(nFaces, "Mesh faces", 3))
        return false;
    // Sized as if each face were a triangle, and enlarged below for faces with more corners. A
    // quad and a triangle start with 6 slots, and the quad adds 3, giving the 9 that three
    // triangles need.
    mesh.TriangleIndices.set_used(nFaces * 3);
    mesh.FaceIndexCounts.set_used(nFaces);
    u32 triangle = 0; // the next free slot of TriangleIndices
    for (u32 k = 0; k < nFaces; ++k) {
        const u32 corners = readInt();
        if (corners < 3) {
            os::Printer::log("Invalid face count (<3) found in Mesh x file reader.", ELL_WARNING);
            // Cuts both arrays back to what was really written. The slots beyond were only
            // reserved, and the mesh stays in Meshes after the failure.
            mesh.TriangleIndices.set_used(triangle);
            mesh.FaceIndexCounts.set_used(k);
            return false;
        }
        // Each corner needs at least one byte, so a larger count cannot be met by the data. The
        // test must come before the array is enlarged, or a damaged count could ask for an
        // enormous allocation. Raising CutShort makes parseFile return false.
        if (corners > bytesLeft()) {
            os::Printer::log("X loader: count larger than the remaining data", "Mesh face corners", ELL_WARNING);
            CutShort = true;
            mesh.TriangleIndices.set_used(triangle);
            mesh.FaceIndexCounts.set_used(k);
            return false;
        }
        if (corners > 3)
            mesh.TriangleIndices.set_used(mesh.TriangleIndices.size() + 3 * (corners - 3));
        // Counts indices, not corners: a triangle gives 3, a quad 6, a pentagon 9. The readers for
        // normals and materials rely on this to get back to the corners and triangles of a face.
        mesh.FaceIndexCounts[k] = 3 * (corners - 2);
        const u32 first = readInt();
        u32 previous = readInt();
        // Splits the polygon into a fan around its first corner. Corners 4, 5, 6, 7 become the
        // triangles 4, 5, 6 and 4, 6, 7. A face with n corners gives n - 2 triangles, all with the
        // winding of the face.
        for (u32 c = 2; c < corners; ++c) {
            const u32 next = readInt();
            mesh.TriangleIndices[triangle++] = first;
            mesh.TriangleIndices[triangle++] = previous;
            mesh.TriangleIndices[triangle++] = next;
            previous = next;
        }
    }
    if (!checkForTwoFollowingSemicolons()) {
        os::Printer::log("No finishing semicolon in Mesh Face Array found in x file", ELL_WARNING);
        return false;
    }

    for (;;) {
        const core::stringc objectName = getNextToken();
        bool ok = true;
        if (objectName.empty()) {
            os::Printer::log("Unexpected ending found in Mesh in x file.", ELL_WARNING);
            return false;
        }
        if (objectName == "}")
            return true;
        if (objectName == "MeshNormals")
            ok = parseDataObjectMeshNormals(mesh);
        else if (objectName == "MeshTextureCoords")
            ok = parseDataObjectMeshTextureCoords(mesh);
        else if (objectName == "MeshVertexColors")
            ok = parseDataObjectMeshVertexColors(mesh);
        else if (objectName == "MeshMaterialList")
            ok = parseDataObjectMeshMaterialList(mesh);
        else if (objectName == "XSkinMeshHeader")
            ok = parseDataObjectSkinMeshHeader(mesh);
        else if (objectName == "SkinWeights")
            ok = parseDataObjectSkinWeights(mesh);
        else if (objectName == "VertexDuplicationIndices" || objectName == "DeclData")
            ok = parseUnknownDataObject();
        else {
            os::Printer::log("Unknown data object in mesh in x file", objectName.c_str(), ELL_WARNING);
            ok = parseUnknownDataObject();
        }
        if (!ok)
            return false;
    }
}

// Reads the list of normals, then for each face the indices into that list, one per corner. It
// needs the triangles of the mesh to be in place. Where faces share a vertex but name different
// normals, the one read last remains.
bool CXMeshFileLoader::parseDataObjectMeshNormals(SXMesh& mesh)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Mesh Normals found in x file", ELL_WARNING);
        return false;
    }
    u32 nNormals;
    if (!readCount(nNormals, "Mesh normals", 3))
        return false;
    core::array<core::vector3df> normals;
    normals.set_used(nNormals);
    for (u32 i = 0; i < nNormals; ++i)
        readVector3(normals[i]);
    if (!checkForTwoFollowingSemicolons()) {
        os::Printer::log("No finishing semicolon in Mesh Normals Array found in x file", ELL_WARNING);
        return false;
    }

    // Normals are given per face corner and stored per vertex; indices
    // outside the normal list or the vertices are passed over.
    const auto give = [&](u32 corner, u32 normalIndex) {
        if (corner >= mesh.TriangleIndices.size() || normalIndex >= normals.size())
            return;
        const u32 vertex = mesh.TriangleIndices[corner];
        if (vertex < mesh.Vertices.size())
            mesh.Vertices[vertex].Normal = normals[normalIndex];
    };
    u32 nFNormals;
    if (!readCount(nFNormals, "Mesh face normals"))
        return false;
    // Runs through TriangleIndices in step with the faces. It only points at the right corner
    // because the fan below is built in the same order as in parseDataObjectMesh.
    u32 position = 0;
    core::array<u32> polygon;
    for (u32 k = 0; k < nFNormals; ++k) {
        const u32 corners = readInt();
        // Face k must have as many corners here as in the mesh: 4 corners give 3 * (4 - 2) = 6,
        // which must equal the stored count. The test for fewer than 3 comes first because corners
        // - 2 would wrap around. This also bounds the polygon array by a size the mesh reader has
        // already accepted.
        if (k >= mesh.FaceIndexCounts.size() || corners < 3 || 3 * (corners - 2) != mesh.FaceIndexCounts[k]) {
            os::Printer::log("Not matching normal and face index count found in x file", ELL_WARNING);
            return false;
        }
        polygon.set_used(corners);
        for (u32 c = 0; c < corners; ++c)
            polygon[c] = readInt();
        for (u32 c = 2; c < corners; ++c) {
            give(position++, polygon[0]);
            give(position++, polygon[c - 1]);
            give(position++, polygon[c]);
        }
    }
    if (!checkForTwoFollowingSemicolons()) {
        os::Printer::log("No finishing semicolon in Mesh Face Normals Array found in x file", ELL_WARNING);
        return false;
    }
    if (!checkForClosingBrace()) {
        os::Printer::log("No closing brace in Mesh Normals found in x file", ELL_WARNING);
        return false;
    }
    return true;
}

// Coordinates are matched to vertices by position in the list, the first to vertex 0 and so on.
// Vertices beyond the end of a short list keep 0, 0.
bool CXMeshFileLoader::parseDataObjectMeshTextureCoords(SXMesh& mesh)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Mesh Texture Coordinates found in x file", ELL_WARNING);
        return false;
    }
    u32 nCoords;
    if (!readCount(nCoords, "Mesh texture coordinates"))
        return false;
    for (u32 i = 0; i < nCoords; ++i) {
        core::vector2df t;
        // Read even when no vertex is left for it, since the following entries and the closing
        // punctuation must be found at the right place.
        readVector2(t);
        if (i < mesh.Vertices.size())
            mesh.Vertices[i].TCoords = t;
    }
    if (!checkForTwoFollowingSemicolons()) {
        os::Printer::log("No finishing semicolon in Mesh Texture Coordinates Array found in x file", ELL_WARNING);
        return false;
    }
    if (!checkForClosingBrace()) {
        os::Printer::log("No closing brace in Mesh Texture Coordinates Array found in x file", ELL_WARNING);
        return false;
    }
    return true;
}

// Unlike texture coordinates, each colour names its vertex, so the entries may come in any order
// and leave vertices out; those stay white. An index outside the vertices fails the object and
// ends the parse.
bool CXMeshFileLoader::parseDataObjectMeshVertexColors(SXMesh& mesh)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace for Mesh Vertex Colors found in x file", ELL_WARNING);
        return false;
    }
    mesh.HasVertexColors = true;
    u32 nColors;
    if (!readCount(nColors, "Mesh vertex colours"))
        return false;
    for (u32 i = 0; i < nColors; ++i) {
        const u32 index = readInt();
        if (index >= mesh.Vertices.size()) {
            os::Printer::log("index value in parseDataObjectMeshVertexColors out of bounds", ELL_WARNING);
            return false;
        }
        readRGBA(mesh.Vertices[index].Color);
        checkForOneFollowingSemicolons();
    }
    if (!checkForOneFollowingSemicolons()) {
        os::Printer::log("No finishing semicolon in Mesh Vertex Colors Array found in x file", ELL_WARNING);
        return false;
    }
    if (!checkForClosingBrace()) {
        os::Printer::log("No closing brace in Mesh Vertex Colors found in x file", ELL_WARNING);
        return false;
    }
    return true;
}

// Gives each triangle a material index and collects the materials themselves in file order. The
// file has one index per face, so it is repeated for each triangle the face was split into. Must
// run after the faces were read.
bool CXMeshFileLoader::parseDataObjectMeshMaterialList(SXMesh& mesh)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Mesh Material List found in x file", ELL_WARNING);
        return false;
    }
    u32 nMaterials;
    if (!readCount(nMaterials, "Mesh materials"))
        return false;
    // A material takes far more than 32 bytes; the count alone does not
    // decide how much is reserved.
    mesh.Materials.reallocate(mesh.Materials.size() + (nMaterials < bytesLeft() / 32 ? nMaterials : bytesLeft() / 32));

    u32 nFaceIndices;
    if (!readCount(nFaceIndices, "Mesh material indices"))
        return false;
    // One entry per triangle, not per face, which is why the index count is divided by 3.
    mesh.TriangleMaterials.set_used(mesh.TriangleIndices.size() / 3);
    u32 triangle = 0;
    u32 materialIndex = 0;
    for (u32 k = 0; k < mesh.FaceIndexCounts.size(); ++k) {
        // When the file lists fewer indices than faces, the last one read carries on: with 3 faces
        // and the single index 2, all three get 2. With no index at all, every face gets 0.
        if (k < nFaceIndices)
            materialIndex = readInt();
        // A quad has 6 indices, so it fills 6 / 3 = 2 entries with the same material.
        for (u32 t = mesh.FaceIndexCounts[k] / 3; t > 0 && triangle < mesh.TriangleMaterials.size(); --t)
            mesh.TriangleMaterials[triangle++] = materialIndex;
    }
    // Steps over one optional semicolon in text by peeking at the character, so nothing is
    // consumed if it is absent.
    if (!IsBinary && ReadPos < DataEnd && *ReadPos == ';')
        ++ReadPos;

    for (;;) {
        const core::stringc objectName = getNextToken();
        if (objectName.empty()) {
            os::Printer::log("Unexpected ending found in Mesh Material list in .x file.", ELL_WARNING);
            return false;
        }
        if (objectName == "}")
            return true;
        // A reference to a material defined at the top level. The lookup happens at once, so that
        // material must stand earlier in the file than this list.
        if (objectName == "{") {
            const core::stringc reference = getNextToken();
            for (u32 i = 0; i < NamedMaterials.size(); ++i)
                if (NamedMaterials[i].Name == reference)
                    mesh.Materials.push_back(NamedMaterials[i].Material);
            getNextToken(); // the closing brace
        } else if (objectName == "Material") {
            mesh.Materials.push_back(video::SMaterial());
            if (!parseDataObjectMaterial(mesh.Materials.getLast()))
                return false;
        } else if (objectName == ";") {
        } else {
            os::Printer::log("Unknown data object in material list in x file", objectName.c_str(), ELL_WARNING);
            if (!parseUnknownDataObject())
                return false;
        }
    }
}

// Reads the fixed part in file order, diffuse with alpha, shininess, specular, emissive, and then
// any texture names. The calls must keep this order because the values carry no labels.
bool CXMeshFileLoader::parseDataObjectMaterial(video::SMaterial& material)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Mesh Material found in .x file", ELL_WARNING);
        return false;
    }
    video::SColor color;
    readRGBA(color);
    checkForOneFollowingSemicolons();
    material.setDiffuseColor(color);
    material.setShininess(readFloat());
    readRGB(color);
    checkForOneFollowingSemicolons();
    material.setSpecularColor(color);
    readRGB(color);
    checkForOneFollowingSemicolons();
    material.setEmissiveColor(color);

    for (;;) {
        const core::stringc objectName = getNextToken();
        if (objectName.empty()) {
            os::Printer::log("Unexpected ending found in Mesh Material in .x file.", ELL_WARNING);
            return false;
        }
        if (objectName == "}")
            return true;
        // Compared without regard to case, unlike the other object names here.
        if (objectName.equals_ignore_case("TextureFilename")) {
            core::stringc name;
            if (!parseDataObjectTextureFilename(name))
                return false;
            // Without a scene manager or driver the texture stays null and the material is still
            // read to its end.
            video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
            video::ITexture* texture = nullptr;
            if (driver) {
                // Tries the name as written, then the bare file name beside the model, and finally
                // hands the bare name to the driver. For "art/wood.png" and a FilePath of
                // "models/" that is "art/wood.png", "models/wood.png" and "wood.png".
                if (FileSystem && FileSystem->existFile(name)) {
                    texture = driver->getTexture(name.c_str());
                } else {
                    const core::stringc beside = FilePath + stripPathFromString(name, false);
                    if (FileSystem && FileSystem->existFile(beside))
                        texture = driver->getTexture(beside.c_str());
                    else
                        texture = driver->getTexture(stripPathFromString(name, false).c_str());
                }
            }
            // Always the first texture layer, so a second texture name in the same material
            // replaces the first.
            material.setTexture(0, texture);
        } else {
            os::Printer::log("Unknown data object in material in .x file", objectName.c_str(), ELL_WARNING);
            if (!parseUnknownDataObject())
                return false;
        }
    }
}

bool CXMeshFileLoader::parseDataObjectTextureFilename(core::stringc& texname)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Texture filename found in x file", ELL_WARNING);
        return false;
    }
    if (!getNextTokenAsString(texname)) {
        os::Printer::log("Unknown syntax while reading texture filename string in x file", ELL_WARNING);
        return false;
    }
    if (!checkForClosingBrace()) {
        os::Printer::log("No closing brace in Texture filename found in x file", ELL_WARNING);
        return false;
    }
    return true;
}

bool CXMeshFileLoader::parseDataObjectSkinMeshHeader(SXMesh& mesh)
{
    (void)mesh;
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Skin Mesh header found in .x file", ELL_WARNING);
        return false;
    }
    // The three limits are read only to get past them; the weights themselves come from the
    // SkinWeights objects.
    readInt(); // maximum weights per vertex
    readInt(); // maximum weights per face
    readInt(); // bones
    // Text has one more separator token here, which binary data lacks.
    if (!IsBinary)
        getNextToken();
    if (!checkForClosingBrace()) {
        os::Printer::log("No closing brace in skin mesh header in x file", ELL_WARNING);
        return false;
    }
    return true;
}

// Reads the influence of one joint on this mesh: the joint's name, all vertex indices, all
// strengths, then a matrix. The weights live in the joint, while the mesh notes in two parallel
// arrays which joint and which slot each of its weights occupies.
bool CXMeshFileLoader::parseDataObjectSkinWeights(SXMesh& mesh)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Skin Weights found in .x file", ELL_WARNING);
        return false;
    }
    core::stringc transformNodeName;
    if (!getNextTokenAsString(transformNodeName)) {
        os::Printer::log("Unknown syntax while reading transfrom node name string in .x file", ELL_WARNING);
        return false;
    }
    mesh.HasSkinWeights = true;

    core::array<ISkinnedMesh::SJoint*>& joints = AnimatedMesh->getAllJoints();
    s32 index = findJoint(joints, transformNodeName);
    if (index < 0) {
        // The size before the call is the index the new joint will get. If its frame comes later
        // in the file, parseDataObjectFrame finds this joint by name and reuses it.
        index = static_cast<s32>(joints.size());
        AnimatedMesh->createJoint(nullptr)->Name = transformNodeName;
    }
    ISkinnedMesh::SJoint* joint = joints[static_cast<u32>(index)];

    u32 nWeights;
    if (!readCount(nWeights, "Skin weights", 2))
        return false;
    // The joint may already hold weights, for example from another mesh. With 10 present and 4 new
    // ones, the new ones take slots 10 to 13, and the strengths below must start at 10.
    const u32 first = joint->Weights.size();
    joint->Weights.reallocate(first + nWeights);
    mesh.WeightJointIndices.reallocate(mesh.WeightJointIndices.size() + nWeights);
    mesh.WeightSlots.reallocate(mesh.WeightSlots.size() + nWeights);
    for (u32 i = 0; i < nWeights; ++i) {
        mesh.WeightJointIndices.push_back(static_cast<u32>(index));
        // Taken before createWeight adds the weight, so the size equals the slot the weight is
        // about to fill.
        mesh.WeightSlots.push_back(joint->Weights.size());
        ISkinnedMesh::SWeight* weight = AnimatedMesh->createWeight(joint);
        // The vertex number counts within this mesh's own vertex list, and each weight starts out
        // with buffer 0.
        weight->BufferId = 0;
        weight->VertexId = readInt();
    }
    // The strengths follow as a separate list after all the indices, hence a second pass. It goes
    // by slot number because a pointer to a weight might not survive the array growing.
    for (u32 i = 0; i < nWeights; ++i)
        joint->Weights[first + i].Strength = readFloat();

    // Stored per joint, not per mesh: if several SkinWeights objects name the same joint, the
    // matrix read last is kept.
    readMatrix(joint->GlobalInverseMatrix);
    if (!checkForOneFollowingSemicolons()) {
        os::Printer::log("No finishing semicolon in Skin Weights found in x file", ELL_WARNING);
        return false;
    }
    if (!checkForClosingBrace()) {
        os::Printer::log("No closing brace in Skin Weights found in x file", ELL_WARNING);
        return false;
    }
    return true;
}

} // namespace scene
} // namespace vdr
