#pragma once
// The desktop client's command line:
//
//     hall_client [--headless] [--frames N] [--png out.png] [--png-dir DIR]
//                 [--server HOST:PORT] [--server-ca FILE]
//                 [--login ACCOUNT [--accounts FILE]]
//                 [--autoplay [--friend-room create|join:NUMBER] | --autoplay-match]
//                 [--pointer-presses] [--rounds N]
//
// --server-ca: the gate speaks TLS with a certificate of this CA, also on a
// loopback address (where the client otherwise speaks plain TCP).
//
// --autoplay (with --login): after the login, play the main road through
// the screens' own buttons (the game's rooms, the gold room, one round,
// back to the hall) and end with 0 only when it was played to the end.
// --friend-room takes the friend room instead of the gold room: it creates a
// room, or joins the room of that six-digit number, carries and plays.
// --autoplay-match plays the match road instead: the full-table match among
// the game's plans, its rounds to the end, the result panel's way back and
// the hall's balance with the prize.
// --pointer-presses (with autoplay, in a window): the road presses nothing
// itself; it logs each press as "autoplay: click X Y" in window pixels for a
// pointer outside the process to make, and goes on when the screen answers.
// --rounds N (with autoplay): the road is played N times in a row, each
// from the hall to the hall's balance; after each the client logs its
// resident memory.
//
// A password is never taken from the command line, where every user of the
// machine can read it: --login takes it from the environment variable
// HALL_TEST_PASSWORD, else from the test accounts file given by --accounts.
#include <optional>
#include <string>

#include "host/Gate.h"

namespace app {

struct ClientOptions {
    static constexpr const char* kPasswordVariable = "HALL_TEST_PASSWORD";

    bool headless = false;
    std::optional<int> frames;         // run this many frames, then end
    std::string png;                   // the last frame, as a PNG
    std::string pngDir;                // a PNG of each scene that comes to run
    std::optional<host::Gate> server;  // replaces the configured gates
    std::string serverCa;              // TLS to it, trusting this CA file
    std::string login;                 // the account to log in with
    std::string accountsFile;          // where its password may be found
    bool autoplay = false;             // play one round after the login
    // With autoplay: the friend room's road; nothing for the gold room's.
    // "create", or the six digits of the room to join.
    std::optional<std::string> friendRoom;
    bool autoplayMatch = false;   // the road of a match (with autoplay)
    bool pointerPresses = false;  // autoplay's presses made from outside
    int rounds = 1;               // roads played in a row (with autoplay)

    // Nothing when the command line is not understood.
    static std::optional<ClientOptions> parse(int argc, char** argv);
    static const char* usage();
};

}  // namespace app
