// Asset paths as the game holds them: relative to the working directory, with a backslash between
// directory and file name; the platform resolves them without regard to letter case.
#include "game/asset_catalogue.h"

const char* const kImagePaths[kImageCount] = {
    "Images\\bg_jan.jpg",   "Images\\down1.png",      "Images\\down2.png",
    "Images\\down3.png",    "Images\\down2.png",      "Images\\up1.png",
    "Images\\up2.png",      "Images\\up3.png",        "Images\\up2.png",
    "Images\\right1.png",   "Images\\right2.png",     "Images\\right3.png",
    "Images\\right2.png",   "Images\\left1.png",      "Images\\left2.png",
    "Images\\left3.png",    "Images\\left2.png",      "Images\\tile01.png",
    "Images\\tile02.png",   "Images\\tile03.png",     "Images\\tile04.png",
    "Images\\wall01.png",   "Images\\wall02.png",     "Images\\wall03.png",
    "Images\\wall04.png",   "Images\\wall05.png",     "Images\\wall06.png",
    "Images\\wall07.png",   "Images\\wall08.png",     "Images\\blue_wall.png",
    "Images\\wood1.png",    "Images\\mountain01.png", "Images\\block01.png",
    "Images\\red.png",      "Images\\blue.png",       "Images\\green.png",
    "Images\\yellow.png",   "Images\\pink.png",       "Images\\purple.png",
    "Images\\black.png",    "Images\\stageclear.png", "Images\\stageselect.png",
    "Images\\select.png",   "Images\\stage1.png",     "Images\\stage2.png",
    "Images\\stage3.png",   "Images\\stage4.png",     "Images\\stage5.png",
    "Images\\stage6.png",   "Images\\stage7.png",     "Images\\stage8.png",
    "Images\\stage9.png",   "Images\\stage10.png",    "Images\\stage11.png",
    "Images\\stage12.png",  "Images\\stage13.png",    "Images\\stage14.png",
    "Images\\stage15.png",  "Images\\stage16.png",    "Images\\stage17.png",
    "Images\\stage18.png",  "Images\\stage19.png",    "Images\\stage20.png",
    "Images\\blueback.png", "Images\\title.png",
};

// The cursor sound's path is written in lower case; the lookup finds it in "Sounds" all the same.
const char* const kSoundPaths[kSoundCount] = {
    "Sounds\\onepoint17.mp3",
    "sounds\\se_pc03.mp3",
    "Sounds\\onepoint30.mp3",
};
