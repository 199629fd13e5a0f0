// The level mesh's shader table: lookups by name that load the script file
// holding a shader, lookups by index, and the face materials the shaders set.

#include "CQ3LevelMesh.h"

#include "IFileSystem.h"
#include "os.h"

namespace vdr
{
namespace scene
{

// Rebuilds the table with a placeholder at index 0 and then has the common script parsed. The
// release must come first: it keeps the placeholder at index 0 and forgets which scripts were
// tried, or a second call would skip the common script.
void CQ3LevelMesh::InitShader()
{
    ReleaseShader();

    // The entry takes over the reference that new creates, so there is no drop here; ReleaseShader
    // gives it back. The list has group 0 only, so setShaderMaterial finds no general lines and no
    // stages in it.
    quake3::SVarGroupList* list = new (EMH_DEFAULT) quake3::SVarGroupList();
    list->groups.push_back(quake3::SVarGroup());
    quake3::SVariable name;
    name.name = "noshader";
    list->groups[0].variables.push_back(name);

    quake3::SShader* element = new (EMH_DEFAULT) quake3::SShader();
    element->id = 0;
    element->name = "noshader";
    element->groupList = list;
    Shaders.push_back(element);

    getShader("scripts/common.shader", true);
}

void CQ3LevelMesh::ReleaseShader()
{
    for (u32 i = 0; i < Shaders.size(); ++i) {
        if (Shaders[i]->groupList)
            Shaders[i]->groupList->drop();
        delete Shaders[i];
    }
    Shaders.clear();
    ShaderFiles.clear();
}

const quake3::SShader* CQ3LevelMesh::getShader(u32 index) const
{
    // The higher bits can carry the flags that setShaderMaterial adds, so its result can be passed
    // in as it is: 0x10003 looks up entry 3. A state of -1 becomes 65535, which gives null unless
    // the table reaches that far.
    index &= 0xFFFF;
    return index < Shaders.size() ? Shaders[index] : nullptr;
}

const quake3::SShader* CQ3LevelMesh::getShader(const c8* filename, bool fileNameIsValid)
{
    if (!filename)
        return nullptr;

    core::stringc searchName = filename;
    for (u32 i = 0; i < searchName.size(); ++i)
        if (searchName[i] == '\\')
            searchName[i] = '/';

    auto find = [&]() -> const quake3::SShader* {
        for (u32 i = 0; i < Shaders.size(); ++i)
            if (Shaders[i]->name == searchName)
                return Shaders[i];
        return nullptr;
    };
    if (const quake3::SShader* found = find())
        return found;

    // A texture textures/base_wall/metal lives in scripts/base_wall.shader.
    core::stringc loadFile;
    if (fileNameIsValid) {
        loadFile = searchName;
    } else {
        // For textures/base_wall/metal the slashes stand at 8 and 18, so the piece taken is the 10
        // characters from 8, "/base_wall", its slash included. A name with fewer than two slashes
        // leaves before at -1 and gives scripts.shader.
        const s32 last = searchName.findLast('/');
        s32 before = -1;
        for (s32 i = last - 1; i >= 0; --i) {
            if (searchName[static_cast<u32>(i)] == '/') {
                before = i;
                break;
            }
        }
        loadFile = "scripts";
        if (before >= 0)
            loadFile.append(searchName.subString(before, last - before));
        loadFile.append(".shader");
    }

    if (ShaderFiles.binary_search(loadFile) >= 0)
        return nullptr;
    // Recorded before the file is opened, so a script that is missing or lacks the shader is tried
    // once, and later lookups return null at the test above until ReleaseShader clears the list.
    ShaderFiles.push_back(loadFile);

    if (!FileSystem || !FileSystem->existFile(loadFile))
        return nullptr;
    io::IReadFile* file = FileSystem->createAndOpenFile(loadFile.c_str());
    if (!file)
        return nullptr;

    core::stringc message = loadFile;
    message.append(" for ");
    message.append(filename);
    os::Printer::log("Loaded shader", message.c_str(), ELL_INFORMATION);

    const s64 size = file->getSize();
    core::array<c8> text;
    u32 read = 0;
    if (size > 0 && size < 0x7FFFFFFF) {
        text.set_used(static_cast<u32>(size) + 2);
        text[static_cast<u32>(size) + 1] = 0;
        if (file->seek(0)) {
            const s32 got = file->read(text.pointer(), static_cast<u32>(size));
            read = got > 0 ? static_cast<u32>(got) : 0;
        }
    }
    file->drop();

    // Only the bytes really read are parsed.
    parser_parse(text.const_pointer(), read, &CQ3LevelMesh::scriptcallback_shader);
    return find();
}

// Returns the shader index with flags above its low 16 bits and stores the same number in param 2.
// Index 7 with three groups and a solid stage gives 7 | 0x20000 | 0x10000 = 196615, small enough
// for an f32 to hold exactly. Without a shader the index comes back unflagged.
s32 CQ3LevelMesh::setShaderMaterial(video::SMaterial& material, const tBSPFace& face) const
{
    material.setMaterialType(video::EMT_SOLID);
    material.setFlag(video::EMF_WIREFRAME, false);
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, true);
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
        material.setTexture(i, nullptr);
    material.setFlag(video::EMF_ZBUFFER, true);
    material.setZBufferFunc(3);
    material.setFlag(video::EMF_ZWRITE_ENABLE, true);
    material.setParam1(0.f);

    // Numbers past the tables (the last entry of each is the empty one) give
    // no texture and no lightmap rather than a read past their end.
    s32 shaderState = -1;
    if (face.textureID >= 0 && static_cast<u32>(face.textureID) < TextureTable.size()) {
        const STexShader& entry = TextureTable[static_cast<u32>(face.textureID)];
        material.setTexture(0, entry.Texture);
        shaderState = entry.ShaderIndex;
    }
    if (face.lightmapID >= 0 && static_cast<u32>(face.lightmapID) < LightmapTextures.size()) {
        material.setTexture(1, LightmapTextures[static_cast<u32>(face.lightmapID)]);
        material.setMaterialType(video::EMT_LIGHTMAP_M4);
    }
    material.setParam2(static_cast<f32>(shaderState));

    const quake3::SShader* shader = getShader(static_cast<u32>(shaderState));
    if (!shader)
        return shaderState;

    const u32 groups = shader->groupList ? shader->groupList->groups.size() : 0;
    if (groups > 1) {
        const quake3::SVarGroup& group = shader->groupList->groups[1];
        // isDisabled is true when the text does not switch culling off, so its result goes in
        // without negation: no "cull" line keeps culling on, "cull none" ends it.
        material.setFlag(video::EMF_BACK_FACE_CULLING, quake3::isDisabled(group.get("cull")));
        for (u32 i = 0; i < group.variables.size(); ++i) {
            if (group.variables[i].name == "surfaceparm" && group.variables[i].content == "nolightmap") {
                material.setMaterialType(video::EMT_SOLID);
                material.setTexture(1, nullptr);
                break;
            }
        }
    }

    // Reads at most the first two stages. Each overwrites the type and parameter, including the
    // lightmap type set above, so with two stages the second decides, while the solid flag stays
    // set once either was solid.
    for (u32 g = 2; g < 4 && g < groups; ++g) {
        const quake3::SVarGroup& stage = shader->groupList->groups[g];
        if (stage.getIndex("depthwrite") >= 0)
            material.setFlag(video::EMF_ZWRITE_ENABLE, true);
        const quake3::SBlendFunc blend = quake3::getStageBlendFunc(stage);
        material.setMaterialType(blend.type);
        material.setParam1(blend.param);
        if (blend.type == video::EMT_SOLID)
            shaderState |= 0x20000;
    }
    if (groups <= 4)
        shaderState |= 0x10000;

    material.setParam2(static_cast<f32>(shaderState));
    return shaderState;
}

} // namespace scene
} // namespace vdr
