#ifndef QBX_RES_STREAM_H_INCLUDED
#define QBX_RES_STREAM_H_INCLUDED

#include <cstdint>

#include "BufferStream.h"

//! A memory stream over a whole file, loaded with FileStream::Load and freed
//! when the stream goes.
class ResStream : public BufferStream
{
public:
    //! An empty stream that frees nothing.
    ResStream();
    explicit ResStream(int32_t unused);
    //! Loads the file under g_appPath; the stream stays closed when it cannot.
    ResStream(const char* name, int32_t mode);
    ~ResStream() override;

private:
    void* m_loaded = nullptr;
};

#endif
