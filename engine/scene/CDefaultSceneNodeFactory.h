#ifndef VDR_C_DEFAULT_SCENE_NODE_FACTORY_H_INCLUDED
#define VDR_C_DEFAULT_SCENE_NODE_FACTORY_H_INCLUDED

#include "ISceneNodeFactory.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace scene
{

class ISceneManager;

//! Adds the engine's node types with fixed settings through the scene
//! manager's creation operations. The names are those of XML scene files.
class CDefaultSceneNodeFactory : public ISceneNodeFactory
{
public:
    //! The manager is borrowed: it owns the factory.
    explicit CDefaultSceneNodeFactory(ISceneManager* mgr);

    //! Null for a type the manager cannot make ("text" without a font,
    //! "waterSurface" without a mesh, "shadowVolume") or does not know.
    ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent = nullptr) override;
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent = nullptr) override;

    u32 getCreatableSceneNodeTypeCount() const override { return SupportedSceneNodeTypes.size(); }
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 index) const override;
    const c8* getCreateableSceneNodeTypeName(u32 index) const override;
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override;

    //! Exact, case-sensitive; ESNT_UNKNOWN for null or an unknown name.
    ESCENE_NODE_TYPE getTypeFromName(const c8* name) const;

private:
    struct SSceneNodeTypePair
    {
        ESCENE_NODE_TYPE Type;
        core::stringc TypeName;
    };

    core::array<SSceneNodeTypePair> SupportedSceneNodeTypes;
    ISceneManager* Manager;
};

} // namespace scene
} // namespace vdr

#endif
