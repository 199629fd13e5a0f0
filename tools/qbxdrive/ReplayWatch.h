// The instant replay as the screen shows it, watched by the match and by the
// walks: the recording it plays holds no record that poses the scene as the
// one before it does (on each the picture would stand still), and the frames
// it draws, ten records apart, each differ from the one before in the scene
// below the replay's title and exit button. The finding (Findings.h) is
// noted once the last frame is read: "qbxdrive: replay of the KIND: R
// records, S still, M of F frames moved".
#ifndef QBX_REPLAY_WATCH_H_INCLUDED
#define QBX_REPLAY_WATCH_H_INCLUDED

#include <string>

//! The passes a watch takes: its finding is noted on the last.
constexpr long REPLAY_WATCH_PASSES = 112;

//! One pass of the watch of the replay on top, `since` the passes it has
//! been watched (from 0); `kind` names the play it replays. True on the pass
//! it notes its finding.
bool WatchReplay(long since, const std::string& kind);

//! The frame about to be drawn is one the watch reads: it is drawn in full.
bool ReplayFrameAsked();

#endif
