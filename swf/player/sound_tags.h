#ifndef KXSWF_SOUND_TAGS_H_INCLUDED
#define KXSWF_SOUND_TAGS_H_INCLUDED

#include <cstdint>

#include "container.h"
#include "execute_tag.h"

namespace kxswf
{
class stream;
class membuf;
class movie_definition_sub;

//! Reads the rest of the innermost tag into the buffer, which grows as the
//! bytes come, so that a tag claiming more than the data holds costs only
//! what is there; returns the number of bytes read (the buffer's size).
int read_tag_rest(stream* in, membuf* out);

//! DefineSound (14) and StartSound (15).
void define_sound_loader(stream* in, int tag_type, movie_definition_sub* m);
void start_sound_loader(stream* in, int tag_type, movie_definition_sub* m);

//! Decodes a SWF ADPCM stream (code size, then packets of 4096 frames) of at
//! most sample_count frames into signed 16-bit samples, interleaved for
//! stereo. Decoding stops where the tag's bits run out, so the output holds
//! no more frames than the data can produce; returns the frames decoded.
int decode_adpcm(stream* in, int64_t sample_count, bool stereo, array<int16_t>* out);

//! Starts or stops a sound when its frame runs.
class start_sound_tag : public execute_tag
{
public:
    struct envelope
    {
        uint32_t m_mark44;
        uint16_t m_level0;
        uint16_t m_level1;
    };

    start_sound_tag() : m_handler_id(0), m_loop_count(0), m_stop_playback(false) {}
    //! Reads the StartSound fields after the sound id.
    void read(stream* in, int sound_handler_id);
    void execute(character* target) override;

    uint16_t m_handler_id;
    int m_loop_count;
    bool m_stop_playback;
    array<envelope> m_envelopes;
};
} // namespace kxswf

#endif
