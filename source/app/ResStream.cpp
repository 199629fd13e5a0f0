/*
 * Loads a whole file, opens the base stream over its bytes and unloads them on destruction.
 */
#include "ResStream.h"

#include "FileStream.h"

ResStream::ResStream() {}

ResStream::ResStream(int32_t) {}

ResStream::ResStream(const char* name, int32_t mode)
{
    int32_t size = 0;
    m_loaded = FileStream::Load(name, &size);
    if (m_loaded)
        Open(mode, size, m_loaded);
}

ResStream::~ResStream()
{
    // Close comes first because Open was handed the bytes that Unload releases.
    Close();
    FileStream::Unload(m_loaded);
}
