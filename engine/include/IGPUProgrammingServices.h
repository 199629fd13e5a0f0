/*
 * Declares the abstract entry points through which a caller asks a driver to build a material from
 * a vertex and a pixel program. The requests come in two families: the high-level one takes an
 * entry point name and a compile target for each stage, the plain one takes the programs alone.
 * Within each family the program arrives as a string, a file name or an open read file. Every form
 * ends with the same optional callback, base material and user value, and answers with an s32.
 */
#ifndef VDR_I_GPU_PROGRAMMING_SERVICES_H_INCLUDED
#define VDR_I_GPU_PROGRAMMING_SERVICES_H_INCLUDED

#include "EMaterialTypes.h"
#include "IReadFile.h"

namespace vdr
{
namespace video
{

// The signatures only pass pointers to it, so a declaration is enough here; code that implements
// or calls the callback needs the full definition.
class IShaderConstantSetCallBack;

//! Shader materials. The drivers of this engine have no programmable
//! shading: every form reports that and returns -1 (or 0 in the GL driver).
class IGPUProgrammingServices
{
public:
    // Virtual, so deleting through this interface runs the implementer's destructor; the interface
    // itself carries no reference count.
    virtual ~IGPUProgrammingServices() {}

    // Defaults are taken from the static type of the caller's pointer, so an override that
    // declares different ones would behave differently when called directly.
    virtual s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                           u32 vsCompileTarget, const c8* pixelShaderProgram,
                                           const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                           IShaderConstantSetCallBack* callback = nullptr,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    virtual s32 addHighLevelShaderMaterialFromFiles(const c8* vertexShaderProgramFileName,
                                                    const c8* vertexShaderEntryPointName, u32 vsCompileTarget,
                                                    const c8* pixelShaderProgramFileName,
                                                    const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                                    IShaderConstantSetCallBack* callback = nullptr,
                                                    E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    // Differs from the file-name form only in the two program parameters; an untyped nullptr for
    // both makes the call ambiguous.
    virtual s32 addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram,
                                                    const c8* vertexShaderEntryPointName, u32 vsCompileTarget,
                                                    io::IReadFile* pixelShaderProgram,
                                                    const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                                    IShaderConstantSetCallBack* callback = nullptr,
                                                    E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    // Every parameter has a default, but they fill from the left: a pixel program alone needs an
    // explicit nullptr before it.
    virtual s32 addShaderMaterial(const c8* vertexShaderProgram = nullptr, const c8* pixelShaderProgram = nullptr,
                                  IShaderConstantSetCallBack* callback = nullptr,
                                  E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    virtual s32 addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                           IShaderConstantSetCallBack* callback = nullptr,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    virtual s32 addShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* pixelShaderProgramFileName,
                                           IShaderConstantSetCallBack* callback = nullptr,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;
};

} // namespace video
} // namespace vdr

#endif
