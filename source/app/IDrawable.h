#ifndef QBX_IDRAWABLE_H_INCLUDED
#define QBX_IDRAWABLE_H_INCLUDED

#include <cstdint>

//! An object drawn in one of three layers: 0 = 2D before the 3D scene,
//! 1 = 3D after the scene, 2 = 2D on top.
class IDrawable
{
public:
    virtual ~IDrawable() {}
    //! layer: the layer number carried in the pointer-sized argument.
    virtual void draw(void* layer) const = 0;
    virtual int32_t getDrawingLayer() const = 0;

    //! Order of the 2D list: a before b when a's layer is smaller.
    static bool comp(const IDrawable* a, const IDrawable* b) { return a->getDrawingLayer() < b->getDrawingLayer(); }

    //! The layer number as draw receives it, and back.
    static void* layerArg(int32_t layer) { return reinterpret_cast<void*>(static_cast<intptr_t>(layer)); }
    static int32_t layerOf(void* arg) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(arg)); }
};

#endif
