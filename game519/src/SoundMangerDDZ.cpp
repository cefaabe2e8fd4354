#include "game519/src/SoundMangerDDZ.h"

#include "core/App.h"

namespace game519 {

SoundMangerDDZ& SoundMangerDDZ::getInstance() { return core::App::get().lazy<SoundMangerDDZ>(); }

void SoundMangerDDZ::playCallScore2(int flag, int answer, int gender) {
    note("playCallScore2(" + std::to_string(flag) + "," + std::to_string(answer) + "," +
         std::to_string(gender) + ")");
}

void SoundMangerDDZ::playRangZhang(int count) {
    note("playRangZhang(" + std::to_string(count) + ")");
}

void SoundMangerDDZ::playPass(int gender) { note("playPass(" + std::to_string(gender) + ")"); }

void SoundMangerDDZ::playEnd(std::int64_t delta) { note("playEnd(" + std::to_string(delta) + ")"); }

void SoundMangerDDZ::playOutCard(int type, int value, int face, int gender) {
    note("playOutCard(" + std::to_string(type) + "," + std::to_string(value) + "," +
         std::to_string(face) + "," + std::to_string(gender) + ")");
}

}  // namespace game519
