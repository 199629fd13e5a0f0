#include "CinemaClip.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace
{

// The frame step taken when a file gives no frame rate (25 a second).
constexpr long DEFAULT_STEP = 40;
// Row padding of the scaler's own output, which may write a little past a
// row's last pixel.
constexpr int ROW_ALIGN = 64;

// A time in the given base as milliseconds, or -1 when there is none, it is
// negative or it is longer than a clip may be.
long toMs(int64_t value, AVRational base)
{
    if (value == AV_NOPTS_VALUE || value < 0 || base.num <= 0 || base.den <= 0)
        return -1;
    const int64_t ms = av_rescale_q_rnd(value, base, AVRational{1, 1000},
                                        static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    return ms < 0 || ms > CinemaClip::MAX_LENGTH ? -1 : static_cast<long>(ms);
}

bool sideFits(int side)
{
    return side > 0 && side <= CinemaClip::MAX_SIDE;
}

} // namespace

CinemaClip::~CinemaClip()
{
    close();
}

void CinemaClip::quietLibrary(bool quiet)
{
    av_log_set_level(quiet ? AV_LOG_QUIET : AV_LOG_ERROR);
}

bool CinemaClip::open(const char* path)
{
    close();
    if (!path || !*path)
        return false;
    // Only a file: opening a pipe would wait for a writer, a device read on.
    struct stat node;
    if (stat(path, &node) != 0 || !S_ISREG(node.st_mode))
        return false;
    // Named as a file, so that no part of the name picks another protocol,
    // and read as MP4 whatever its bytes look like.
    const std::string url = std::string("file:") + path;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&m_format, url.c_str(), av_find_input_format("mp4"), &options);
    av_dict_free(&options);
    if (opened < 0) {
        m_format = nullptr;
        return false;
    }
    if (avformat_find_stream_info(m_format, nullptr) < 0) {
        close();
        return false;
    }
    const AVCodec* decoder = nullptr;
    m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m_stream < 0 || !decoder) {
        close();
        return false;
    }
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (static_cast<int>(i) != m_stream)
            m_format->streams[i]->discard = AVDISCARD_ALL;
    const AVStream* stream = m_format->streams[m_stream];
    const AVCodecParameters* par = stream->codecpar;
    m_width = par->width;
    m_height = par->height;
    m_length = toMs(stream->duration, stream->time_base);
    if (m_length <= 0)
        m_length = toMs(m_format->duration, AV_TIME_BASE_Q);
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    m_frameStep = rate.num > 0 && rate.den > 0 ? toMs(rate.den, AVRational{1, rate.num}) : -1;
    if (m_frameStep <= 0)
        m_frameStep = DEFAULT_STEP;
    if (!sideFits(m_width) || !sideFits(m_height) || m_length <= 0) {
        close();
        return false;
    }
    const int entries = avformat_index_get_entries_count(stream);
    for (int i = 0; i < entries; ++i)
        if (const AVIndexEntry* e = avformat_index_get_entry(m_format->streams[m_stream], i))
            m_indexedEnd = std::max<int64_t>(m_indexedEnd, e->pos + e->size);
    m_indexedFrames = entries > 0 ? entries : -1;

    m_codec = avcodec_alloc_context3(decoder);
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (!m_codec || !m_packet || !m_frame || avcodec_parameters_to_context(m_codec, par) < 0) {
        close();
        return false;
    }
    m_codec->thread_count = 1;
    if (avcodec_open2(m_codec, decoder, nullptr) < 0 || !decode()) {
        close();
        return false;
    }
    m_firstPending = true;
    return true;
}

void CinemaClip::close()
{
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_codec);
    if (m_format)
        avformat_close_input(&m_format);
    m_format = nullptr;
    m_stream = -1;
    m_width = m_height = 0;
    m_length = 0;
    m_indexedFrames = -1;
    m_indexedEnd = 0;
    m_frameStep = 0;
    m_lastTime = -1;
    m_firstPending = m_draining = m_ended = false;
    m_scaled.clear();
}

bool CinemaClip::decode()
{
    for (;;) {
        const int received = avcodec_receive_frame(m_codec, m_frame);
        if (received == 0) {
            if (sideFits(m_frame->width) && sideFits(m_frame->height) && m_frame->format >= 0 &&
                sws_isSupportedInput(static_cast<AVPixelFormat>(m_frame->format)))
                return true;
            // A frame that cannot be shown is passed over.
            av_frame_unref(m_frame);
            continue;
        }
        if (received != AVERROR(EAGAIN) || m_draining)
            return false;
        if (av_read_frame(m_format, m_packet) < 0) {
            // The end of the file, or a part that cannot be read: what the
            // decoder still holds comes out, then the video ends.
            m_draining = true;
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        // A packet the decoder refuses is passed over.
        if (m_packet->stream_index == m_stream)
            avcodec_send_packet(m_codec, m_packet);
        av_packet_unref(m_packet);
    }
}

long CinemaClip::frameTime() const
{
    const AVStream* stream = m_format->streams[m_stream];
    int64_t ts = m_frame->best_effort_timestamp;
    if (ts != AV_NOPTS_VALUE && stream->start_time != AV_NOPTS_VALUE) {
        // A start far from the frame's time is a damaged header: the frame
        // keeps its own time.
        if (ts >= stream->start_time)
            ts -= stream->start_time;
    }
    long at = toMs(ts, stream->time_base);
    // Frames without a time, or out of order, follow the one before.
    if (m_lastTime >= 0 && (at < 0 || at < m_lastTime))
        at = m_lastTime + m_frameStep;
    if (at < 0)
        at = 0;
    return at > MAX_LENGTH ? MAX_LENGTH : at;
}

bool CinemaClip::next(long* at)
{
    if (!m_format || m_ended)
        return false;
    if (m_firstPending) {
        m_firstPending = false;
    } else if (!decode()) {
        m_ended = true;
        return false;
    }
    m_lastTime = frameTime();
    if (at)
        *at = m_lastTime;
    return true;
}

bool CinemaClip::picture(int width, int height, uint8_t* out)
{
    if (!m_frame || !m_frame->data[0] || !sideFits(width) || !sideFits(height) || !out)
        return false;
    m_scaler =
        sws_getCachedContext(m_scaler, m_frame->width, m_frame->height, static_cast<AVPixelFormat>(m_frame->format),
                             width, height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return false;
    const int row = width * 3;
    const int stride = (row + ROW_ALIGN - 1) / ROW_ALIGN * ROW_ALIGN;
    m_scaled.resize(static_cast<size_t>(stride) * static_cast<size_t>(height) + ROW_ALIGN);
    uint8_t* planes[4] = {m_scaled.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {stride, 0, 0, 0};
    if (sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, planes, strides) != height)
        return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * static_cast<size_t>(row),
                    m_scaled.data() + static_cast<size_t>(y) * static_cast<size_t>(stride), static_cast<size_t>(row));
    return true;
}
