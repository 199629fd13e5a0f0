#ifndef VDR_I_SCENE_USER_DATA_SERIALIZER_H_INCLUDED
#define VDR_I_SCENE_USER_DATA_SERIALIZER_H_INCLUDED

namespace vdr
{
namespace io
{
class IAttributes;
}
namespace scene
{

class ISceneNode;

//! Reads and writes the caller's own data of the nodes of an XML scene.
class ISceneUserDataSerializer
{
public:
    virtual ~ISceneUserDataSerializer() {}

    //! Called for every node read.
    virtual void notifyNodeCreated(ISceneNode* node) = 0;
    //! Called with each attribute set of a node's "userData" element.
    virtual void readNodeUserData(ISceneNode* forSceneNode, io::IAttributes* userData) = 0;
    //! The node's data with one reference, or null; called for every node
    //! written.
    virtual io::IAttributes* createNodeUserData(ISceneNode* forSceneNode) = 0;
};

} // namespace scene
} // namespace vdr

#endif
