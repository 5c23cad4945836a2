// The platform operations the game calls: window, drawing surface, text, sound, music, keys, the
// pointer, typed text, the clipboard and timed waits. Declared once here; the window build and the
// headless build each link exactly one implementation. Every operation returns 0 for success and -1
// for failure; an operation given the handle -1 draws or plays nothing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Key codes are DirectInput key numbers: they name physical keys, not characters. Letters are the
// exception: they name the key that types that letter on the keyboard's layout, by the number it
// has on a US layout.
enum KeyCode : int32_t {
  KeyEscape = 1,
  KeyBackspace = 14,
  KeyTab = 15,
  KeyW = 17,
  KeyR = 19,
  KeyY = 21,
  KeyEnter = 28,
  KeyH = 35,
  KeyL = 38,
  KeyLeftShift = 42,
  KeyZ = 44,
  KeyRightShift = 54,
  KeySpace = 57,
  KeyUp = 200,
  KeyLeft = 203,
  KeyRight = 205,
  KeyDown = 208,
};

// Window and life cycle. The settings are made before StartPlatform. UseWindowedMode(0) starts
// in full screen; SetWindowScale makes the window a whole multiple of the picture's size (1, the
// picture's own size, unless called).
int32_t SetWindowCaption(const char* text);
int32_t SetWindowIconResource(int32_t id);
int32_t UseWindowedMode(int32_t flag);
int32_t SetWindowScale(int32_t scale);
int32_t StartPlatform();
int32_t ShutdownPlatform();

// Frame cycle: each screen pass starts with these three, each only after the one before gave 0.
int32_t PresentFrame();
int32_t PumpEvents();
int32_t ClearFrame();
// The three in their order: false at the first that fails (the window is gone), the rest not
// called.
inline bool CycleFrame() { return PresentFrame() == 0 && PumpEvents() == 0 && ClearFrame() == 0; }

// The picture every platform shows, in its own pixels; a window scales it up whole.
constexpr int32_t kPictureWidth = 640;
constexpr int32_t kPictureHeight = 480;

// Images and text. Texts are UTF-8; a "\n" is drawn as nothing and never breaks the line.
int32_t LoadImageFile(const char* path);
int32_t BlitImage(int32_t x, int32_t y, int32_t image, int32_t useAlpha);
int32_t PackColour(int32_t r, int32_t g, int32_t b);
int32_t PrintText(int32_t x, int32_t y, const char* text, int32_t colour);
// Formats one integer by the printf rules; the format is always one of the game's own constants.
int32_t PrintFormatted(int32_t x, int32_t y, int32_t colour, const char* format, int32_t value);

// Sound and music.
int32_t LoadSoundFile(const char* path, int32_t voices);
int32_t PlaySoundOnce(int32_t sound);
int32_t StartMusicLoop(const char* path);
// Music and sound effects each from 0 (silent) to 100 (full, as they start); after StartPlatform.
// Unmuting comes back to these volumes.
int32_t SetVolumes(int32_t music, int32_t effects);

// Input and time.
int32_t IsKeyDown(int32_t key);
// From now on IsKeyDown(key) tells whether any of the count keys of physical is held, instead of
// key itself; count 0 leaves key never held. Letters among them are read by the letter they type,
// as W, Y, H and Z are.
int32_t BindKey(int32_t key, const int32_t* physical, int32_t count);
int32_t WaitForAnyKey();
int32_t Pause(int32_t ms);

// The pointer: the mouse in the window, the mouse or a finger on the page (a finger is the left
// button). Sampled when read, like the keys, never queued.
struct PointerState {
  // Whether the pointer is over the picture; in the black around it or out of the window it is
  // not, and x and y are then -1.
  bool over = false;
  // The picture pixel under it, in the picture's own pixels (0 to kPictureWidth - 1 and
  // kPictureHeight - 1) whatever the window's size, scale or full screen.
  int32_t x = -1;
  int32_t y = -1;
  // The buttons held, wherever the pointer is: a drag that leaves the picture still ends in a
  // release.
  bool left = false;
  bool right = false;
};
// Fills out with the pointer as it stands; from the close on it reads as not over and released.
// -1, out untouched, for a null out.
int32_t ReadPointer(PointerState* out);

// Typed text: the characters the player types, as the keyboard's layout (and, in the window, an
// input method) makes them, beside the keys, which go on reading as ever. Entry is off until
// StartTextEntry; what is typed while it is off is dropped, and StopTextEntry drops what was typed
// and not yet read. A game that never starts it reads nothing typed.
int32_t StartTextEntry();
int32_t StopTextEntry();
// The longest text a read hands over, typed or from the clipboard: a read takes at most this many
// bytes, cut between two characters, so a huge clipboard or a key held down costs nothing.
constexpr size_t kTextReadLimit = 4096;
// Replaces out with the UTF-8 text typed since the last read, empty when nothing was (and always
// while entry is off). -1, nothing read, for a null out.
int32_t ReadTypedText(std::string* out);

// The clipboard, for texts the player carries between the game and elsewhere (a stage's share
// code). CopyToClipboard puts text on it; -1 where there is no clipboard or the copy failed.
int32_t CopyToClipboard(const char* text);
// Replaces out with the UTF-8 text on the clipboard (at most kTextReadLimit bytes); -1, out empty,
// when there is no clipboard or nothing on it. The page cannot read the clipboard when it likes:
// it hands over the text of the player's last paste on the page (Ctrl+V or Cmd+V), or of the
// game's own last copy, whichever came later.
int32_t ReadClipboard(std::string* out);

// Background work, away from the passes: the bytes of a question go to work and the bytes of its
// answer come back while the game goes on drawing and reading keys. On the desktop the work runs
// on a thread of its own; on the page, in a Web Worker running the program <name>.js, built from
// the same work (the page shares no memory with a worker, hence bytes); in the headless runner at
// once, inside StartBackgroundJob, so that a run's trace is the same on every machine. The work
// may end early when cancel is set; it must touch nothing but its question.
using BackgroundWork = std::vector<uint8_t> (*)(const std::vector<uint8_t>& question,
                                                const std::atomic<bool>& cancel);
// The job's number (above 0), or -1 when it cannot be started.
int32_t StartBackgroundJob(const char* name, BackgroundWork work, const uint8_t* question,
                           int32_t size);
// 1 when the job's answer is ready, 0 while it runs, -1 for no such job; never waits.
int32_t IsBackgroundJobDone(int32_t job);
// Waits for the job's answer and hands it over, ending the job; an answer of no bytes where the
// work failed. -1 for no such job.
int32_t TakeBackgroundAnswer(int32_t job, std::vector<uint8_t>* answer);
// Ends a job whose answer is no longer wanted, asking its work to stop; returns at once, the work
// touching nothing of the game's (on the desktop it may run on a moment, on its own copies).
int32_t DropBackgroundJob(int32_t job);
