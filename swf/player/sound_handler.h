#ifndef KXSWF_SOUND_HANDLER_H_INCLUDED
#define KXSWF_SOUND_HANDLER_H_INCLUDED

namespace kxswf
{
//! The sound back end a host may install; the player hands it sound data
//! and play requests. Nothing is installed in the game: movie sound is
//! silent.
class sound_handler
{
public:
    virtual ~sound_handler() {}
    //! Returns the new sound's id.
    virtual int create_sound(void* data, int data_bytes, int sample_count, int format, int sample_rate,
                             bool stereo) = 0;
    //! Loads a sound file by its full address; the new id, negative on
    //! failure. Back ends that read only movie sound data refuse it.
    virtual int load_sound(const char* /*url*/) { return -1; }
    virtual void append_sound(int sound_id, void* data, int data_bytes) = 0;
    virtual void play_sound(int sound_id, int loop_count) = 0;
    virtual void set_sound_volume(int sound_id, int volume) = 0;
    virtual void stop_sound(int sound_id) = 0;
    virtual void stop_all_sounds() = 0;
    virtual void delete_sound(int sound_id) = 0;
    virtual bool is_open() = 0;
    virtual void pause_sound(int sound_id, bool paused) = 0;
    virtual int get_play_position(int sound_id) = 0;
};

//! Null removes the back end; the player does not own it.
void set_sound_handler(sound_handler* handler);
//! The back end when one is installed and open, else null.
sound_handler* get_sound_handler();
//! The installed back end, open or not.
sound_handler* get_installed_sound_handler();
//! 5512, 11025, 22050 or 44100 Hz for the indices 0 to 3.
int get_sample_rate(int index);
} // namespace kxswf

#endif
