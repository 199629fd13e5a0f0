// The video of a movie file, decoded one frame at a time. Only MP4 files
// are read (no other container, no reference to another file or place),
// with one decoding thread: the caller's.
#ifndef QBX_CINEMA_CLIP_H_INCLUDED
#define QBX_CINEMA_CLIP_H_INCLUDED

#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class CinemaClip
{
public:
    //! The longest playing length accepted (ms): a day.
    static constexpr long MAX_LENGTH = 24L * 60 * 60 * 1000;
    //! The largest picture side accepted.
    static constexpr int MAX_SIDE = 4096;

    //! The decoding library's own messages: none when quiet, else errors
    //! on standard error. Process-wide.
    static void quietLibrary(bool quiet);

    CinemaClip() = default;
    ~CinemaClip();
    CinemaClip(const CinemaClip&) = delete;
    CinemaClip& operator=(const CinemaClip&) = delete;

    //! Opens the movie at path: true when it holds a video stream of a known
    //! length whose first frame decodes; false, holding nothing, otherwise.
    bool open(const char* path);
    void close();
    bool isOpen() const { return m_format != nullptr; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    //! The playing length (ms), from the file.
    long length() const { return m_length; }
    //! The video frames the file's index lists, -1 when it lists none.
    int indexedFrames() const { return m_indexedFrames; }
    //! Where the data of the last of them ends, in bytes from the file's
    //! start: a file shorter than that is cut inside a frame, which the
    //! reader still shows as far as it decodes.
    int64_t indexedEnd() const { return m_indexedEnd; }

    //! Moves to the next frame (the first one after open) and gives its time
    //! in ms from the start. False at the end of the video; a damaged part
    //! ends it there too.
    bool next(long* at);
    //! The current frame scaled to width x height, 3 bytes a pixel (red,
    //! green, blue), rows from the top, into out (width * height * 3 bytes).
    bool picture(int width, int height, uint8_t* out);

private:
    bool decode();
    long frameTime() const;

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    SwsContext* m_scaler = nullptr;
    int m_stream = -1;
    int m_width = 0;
    int m_height = 0;
    long m_length = 0;
    int m_indexedFrames = -1;
    int64_t m_indexedEnd = 0;
    //! One frame's time (ms), for frames without a time of their own.
    long m_frameStep = 0;
    long m_lastTime = -1;
    //! The first frame, decoded by open, is still to be handed out.
    bool m_firstPending = false;
    //! Everything was sent to the decoder; only what it holds is left.
    bool m_draining = false;
    bool m_ended = false;
    std::vector<uint8_t> m_scaled;
};

#endif
