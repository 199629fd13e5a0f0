#ifndef QBX_STREAM_READER_H_INCLUDED
#define QBX_STREAM_READER_H_INCLUDED

#include <cstdint>

class IStreamBase;

//! Length-prefixed texts over IStreamBase; lengths are 32-bit little-endian.
class StreamReader
{
public:
    //! Reads the length L, then at most size - 1 bytes and a terminator. True
    //! when the whole text fitted (size > L) and was there; the rest of a text
    //! that did not fit stays unread. A size of 0 reads nothing after the length.
    static bool readString(IStreamBase* stream, char* buffer, unsigned long long size);
    //! The length and the text's bytes (up to its terminator or count bytes,
    //! whichever comes first), no terminator.
    static bool writeString(IStreamBase* stream, const char* text, unsigned long long count);
    //! Exactly count bytes, no length and no terminator; true when all were read.
    static bool readStringEx(IStreamBase* stream, char* buffer, unsigned long long count);
};

#endif
