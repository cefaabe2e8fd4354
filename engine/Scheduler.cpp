#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/ErrorBoundary.h"

namespace engine {
namespace {
constexpr double EPS = Action::TIME_EPSILON;
}

Scheduler::TimerId Scheduler::add(Entry e) {
    e.id = nextId_++;
    e.fresh = updating_;
    TimerId id = e.id;
    entries_.push_back(std::make_shared<Entry>(std::move(e)));
    return id;
}

Scheduler::TimerId Scheduler::schedule(Callback cb, double interval, unsigned repeat, double delay,
                                       bool paused) {
    Entry e;
    e.cb = std::move(cb);
    e.interval = std::max(0.0, interval);
    e.repeat = repeat;
    e.delay = std::max(0.0, delay);
    e.paused = paused;
    return add(std::move(e));
}

Scheduler::TimerId Scheduler::scheduleForTarget(Callback cb, const void* target,
                                                const std::string& key, double interval,
                                                unsigned repeat, double delay, bool paused,
                                                std::weak_ptr<void> guard) {
    // Outside a tick the timer it replaces is taken over: reset, renumbered
    // and moved to the end of the list, where a new timer would go, so the
    // order of firing is that of a removal and an add, without the list's
    // purge pass and a new entry. During a tick the list is being walked and
    // the old entry may be running: it is marked dead and a new one added.
    Entry e;
    e.cb = std::move(cb);
    e.target = target;
    e.key = key;
    e.interval = std::max(0.0, interval);
    e.repeat = repeat;
    e.delay = std::max(0.0, delay);
    e.paused = paused;
    e.guarded = true;
    e.guard = std::move(guard);
    std::shared_ptr<Entry>* reused = nullptr;
    bool others = false;
    for (auto& sp : entries_) {
        if (sp->perFrame || sp->target != target || sp->key != key) continue;
        if (!reused && !updating_ && sp.use_count() == 1) {
            reused = &sp;
        } else {
            sp->dead = true;
            others = true;
        }
    }
    if (!reused) {
        if (others) purge();
        return add(std::move(e));
    }
    e.id = nextId_++;
    e.fresh = false;  // reused only outside a tick
    **reused = std::move(e);
    const TimerId id = (*reused)->id;
    const auto at = entries_.begin() + (reused - entries_.data());
    std::rotate(at, at + 1, entries_.end());
    if (others) purge();
    return id;
}

Scheduler::TimerId Scheduler::scheduleFrame(Callback cb, const void* target, int priority,
                                            bool paused, std::weak_ptr<void> guard) {
    Entry e;
    e.cb = std::move(cb);
    e.target = target;
    e.perFrame = true;
    e.priority = priority;
    e.paused = paused;
    e.guarded = true;
    e.guard = std::move(guard);
    return add(std::move(e));
}

void Scheduler::unschedule(TimerId id) {
    for (auto& e : entries_) {
        if (e->id == id) e->dead = true;
    }
    purge();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& e : entries_) {
        if (!e->perFrame && e->target == target && e->key == key) e->dead = true;
    }
    purge();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!target) return;
    for (auto& e : entries_) {
        if (e->target == target) e->dead = true;
    }
    purge();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->dead = true;
    purge();
}

bool Scheduler::alive(const Entry& e) const {
    return !e.dead && (!e.guarded || !e.guard.expired());
}

bool Scheduler::isScheduled(TimerId id) const {
    for (const auto& e : entries_) {
        if (e->id == id) return alive(*e);
    }
    return false;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto& e : entries_) {
        if (!e->perFrame && e->target == target && e->key == key && alive(*e)) return true;
    }
    return false;
}

void Scheduler::pauseTarget(const void* target) {
    if (!target) return;
    for (auto& e : entries_) {
        if (e->target == target) e->paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    if (!target) return;
    for (auto& e : entries_) {
        if (e->target == target) e->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    for (const auto& e : entries_) {
        if (e->target == target && alive(*e)) return e->paused;
    }
    return false;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += alive(*e) ? 1 : 0;
    return n;
}

void Scheduler::purge() {
    // While a tick runs the list is being walked; dead entries go afterwards.
    if (updating_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [this](const std::shared_ptr<Entry>& e) { return !alive(*e); }),
                   entries_.end());
}

void Scheduler::runEntry(Entry& e, double dt) {
    if (!alive(e)) return;
    guarded("scheduler", [&] { e.cb(static_cast<float>(dt)); });
}

void Scheduler::update(double dt) {
    if (dt < 0) dt = 0;
    now_ += dt;
    frameDelta_ = dt;
    updating_ = true;
    for (auto& e : entries_) e->fresh = false;

    // Per-frame entries by priority; equal priorities keep their order of
    // adding. The buffers are the scheduler's own and keep their capacity,
    // so a steady frame allocates nothing (std::sort works in place, where
    // a stable sort would take a temporary buffer).
    // Taken out and given back, so a nested update (a callback that runs a
    // frame) gets buffers of its own.
    std::vector<Ranked> frame;
    frame.swap(frameBuffer_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->perFrame) frame.push_back({entries_[i], i});
    }
    std::sort(frame.begin(), frame.end(), [](const Ranked& a, const Ranked& b) {
        if (a.entry->priority != b.entry->priority) return a.entry->priority < b.entry->priority;
        return a.place < b.place;
    });
    for (auto& r : frame) {
        if (r.entry->paused || r.entry->fresh) continue;
        runEntry(*r.entry, dt);
    }
    frame.clear();
    frameBuffer_.swap(frame);

    // Interval timers, catching up on every occurrence that fell due.
    std::vector<std::shared_ptr<Entry>> snapshot;
    snapshot.swap(snapshotBuffer_);
    snapshot.assign(entries_.begin(), entries_.end());
    for (auto& sp : snapshot) {
        Entry& e = *sp;
        if (e.perFrame || e.paused || e.fresh || !alive(e)) continue;
        e.elapsed += dt;
        e.sinceLastFire += dt;
        while (alive(e) && !e.paused) {
            double due = (e.timesFired == 0 && e.delay > 0) ? e.delay : e.interval;
            if (due <= 0) {
                // Every frame: fires once per tick.
                double since = e.sinceLastFire;
                e.sinceLastFire = 0;
                e.elapsed = 0;
                ++e.timesFired;
                // A last run is marked done before the call, as below, and
                // so must not go through runEntry, which skips dead entries.
                if (e.repeat != REPEAT_FOREVER && e.timesFired > e.repeat) {
                    e.dead = true;
                    guarded("scheduler", [&] { e.cb(static_cast<float>(since)); });
                } else {
                    runEntry(*sp, since);
                }
                break;
            }
            if (e.elapsed + EPS < due) break;
            e.elapsed -= due;
            if (e.elapsed < EPS) e.elapsed = 0;
            double since = e.sinceLastFire - e.elapsed;
            e.sinceLastFire = e.elapsed;
            ++e.timesFired;
            bool last = e.repeat != REPEAT_FOREVER && e.timesFired > e.repeat;
            // Mark it done before calling: the callback may schedule the same key anew.
            if (last) e.dead = true;
            if (last) {
                guarded("scheduler", [&] { e.cb(static_cast<float>(since)); });
                break;
            }
            runEntry(e, since);
        }
    }

    snapshot.clear();
    snapshotBuffer_.swap(snapshot);

    updating_ = false;
    frameDelta_ = 0;
    purge();
}

}  // namespace engine
