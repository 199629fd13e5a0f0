#ifndef QBX_QBX_COLLADA_FACTORY_H_INCLUDED
#define QBX_QBX_COLLADA_FACTORY_H_INCLUDED

#include "vdrColladaScene.h"

class PlayerTextureController;

//! The scene factory of the player scenes: builds everything as the engine
//! does and binds each skinned mesh to the jersey-number controller of its
//! level (a scene with two skins leaves the controller on the last one).
class QBXColladaFactory : public vdr::collada::CSkinBindingFactory
{
public:
    explicit QBXColladaFactory(PlayerTextureController* controller) : m_pController(controller) {}

    void bindSkin(vdr::collada::SSkinTexCoords& skin) override;

private:
    PlayerTextureController* m_pController;
};

#endif
