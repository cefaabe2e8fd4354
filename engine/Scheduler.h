#pragma once
// The frame scheduler on a virtual clock. Tests advance it with update(dt);
// the app's main loop feeds it real frame times through Director::mainLoop.
// Per-frame entries (actions, update()) run first each tick in priority
// order, then the interval timers in the order they were scheduled. Every
// callback runs inside engine::guarded, so one that throws reaches the error
// handler and the next one still runs.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    using TimerId = uint64_t;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // Priority of the entries that step node actions: before everything else.
    static constexpr int PRIORITY_ACTIONS = -1000;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A global timer. It first fires `delay` seconds from now when a delay is
    // given, else `interval` seconds from now; then every `interval` seconds.
    // It fires repeat + 1 times in all (REPEAT_FOREVER: until unscheduled).
    // An interval of 0 (or below the clock's 1e-9 s) fires every frame.
    TimerId schedule(Callback cb, double interval, unsigned repeat = REPEAT_FOREVER,
                     double delay = 0.0, bool paused = false);
    // A timer that belongs to a target, found again by (target, key). A timer
    // with the same target and key is replaced: the new one fires where a new
    // timer would, behind the others, under a new id. With a guard the timer
    // is dropped as soon as the guard's owner is gone. (Global timers have no
    // key: only their id finds them.)
    TimerId scheduleForTarget(Callback cb, const void* target, const std::string& key,
                              double interval, unsigned repeat, double delay, bool paused,
                              std::weak_ptr<void> guard = {});
    // Starts the keyed timer of (target, key) again as a replacement with
    // the same callback and guard would: under a new id, first due where a
    // new timer would be, behind the others. Returns nothing, and changes
    // nothing, when there is no such timer, it is gone with its guard, or a
    // tick is running: the caller then schedules it. A timer opened again
    // and again (a turn clock) so skips a new callback every time.
    std::optional<TimerId> restartForTarget(const void* target, const std::string& key,
                                            double interval, unsigned repeat, double delay,
                                            bool paused);
    // Fires every frame, before the interval timers, lower priority first.
    TimerId scheduleFrame(Callback cb, const void* target, int priority, bool paused,
                          std::weak_ptr<void> guard = {});

    void unschedule(TimerId id);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(TimerId id) const;
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances the virtual clock by dt seconds and runs what falls due.
    void update(double dt);
    // Seconds of virtual time since the scheduler was made.
    double now() const { return now_; }
    // The dt of the tick now running (0 outside update).
    double frameDelta() const { return frameDelta_; }
    size_t timerCount() const;

  private:
    struct Entry {
        TimerId id = 0;
        Callback cb;
        const void* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        unsigned repeat = REPEAT_FOREVER;
        unsigned timesFired = 0;
        double elapsed = 0;
        double sinceLastFire = 0;
        bool perFrame = false;
        bool keyed = false;  // made by scheduleForTarget: found again by (target, key)
        int priority = 0;
        bool paused = false;
        bool dead = false;
        bool fresh = true;  // added during the current tick: waits for the next
        bool guarded = false;
        std::weak_ptr<void> guard;
        size_t slot = 0;  // its place in entries_
    };
    using EntryPtr = std::shared_ptr<Entry>;
    void append(EntryPtr e);
    TimerId add(Entry e);
    void renew(Entry& e, Callback& cb, double interval, unsigned repeat, double delay, bool paused,
               std::weak_ptr<void>& guard);
    void restart(Entry& e, double interval, unsigned repeat, double delay, bool paused);
    void moveToEnd(Entry& e);
    Entry** findKeyed(const void* target, const std::string& key);
    const Entry* findKeyed(const void* target, const std::string& key) const;
    void unindex(const Entry& e);
    void runEntry(Entry& e, double dt);
    bool alive(const Entry& e) const;
    void purge();
    void compact();

    // The timers in the order they fire. Outside a tick, a timer replaced
    // under its key moves to the end and leaves an empty slot behind; the
    // slots are closed by the next purge, or once they are half the list.
    std::vector<EntryPtr> entries_;
    size_t holes_ = 0;
    // The keyed timer now current for each (target, key), by target: a
    // replacement and a look-up by key cost the few keys of one target, not a
    // pass over every timer. Entries replaced inside a tick stay in entries_,
    // marked dead, until the purge after it; only the newest is indexed.
    std::unordered_map<const void*, std::vector<Entry*>> keyed_;
    // A per-frame entry with its place in entries_ (ties keep that order).
    struct Ranked {
        EntryPtr entry;
        size_t place;
    };
    std::vector<Ranked> frameBuffer_;
    std::vector<EntryPtr> snapshotBuffer_;
    std::vector<EntryPtr> dyingBuffer_;
    TimerId nextId_ = 1;
    double now_ = 0;
    double frameDelta_ = 0;
    bool updating_ = false;
};

}  // namespace engine
