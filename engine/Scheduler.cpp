#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/ErrorBoundary.h"

namespace engine {
namespace {
constexpr double EPS = Action::TIME_EPSILON;
}

void Scheduler::append(EntryPtr e) {
    e->fresh = updating_;
    e->slot = entries_.size();
    entries_.push_back(std::move(e));
}

Scheduler::TimerId Scheduler::add(Entry e) {
    e.id = nextId_++;
    const TimerId id = e.id;
    append(std::make_shared<Entry>(std::move(e)));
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
    Entry** current = findKeyed(target, key);
    // Outside a tick the timer it replaces is taken over: reset, renumbered
    // and moved to the end of the list, where a new timer would go, so the
    // order of firing is that of a removal and an add, with no new entry.
    // During a tick the list is being walked and the old entry may be
    // running (or held by an outer tick's walk): it is marked dead and a new
    // one takes its place in the index.
    if (current && !updating_ && entries_[(*current)->slot].use_count() == 1) {
        Entry& e = **current;
        renew(e, cb, interval, repeat, delay, paused, guard);
        if (e.slot + 1 != entries_.size()) moveToEnd(e);
        // The replaced callback and guard, now in cb and guard, go when this returns.
        return e.id;
    }
    // A new entry is set up as a renewed one is.
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = key;
    e->keyed = true;
    renew(*e, cb, interval, repeat, delay, paused, guard);
    const TimerId id = e->id;
    Entry* raw = e.get();
    append(std::move(e));
    if (!current) {
        keyed_[target].push_back(raw);
        return id;
    }
    (*current)->dead = true;
    *current = raw;
    purge();
    return id;
}

std::optional<Scheduler::TimerId> Scheduler::restartForTarget(const void* target,
                                                              const std::string& key,
                                                              double interval, unsigned repeat,
                                                              double delay, bool paused) {
    // The same conditions under which scheduleForTarget takes the entry over.
    if (updating_) return std::nullopt;
    Entry** current = findKeyed(target, key);
    if (!current || entries_[(*current)->slot].use_count() != 1 || !alive(**current))
        return std::nullopt;
    Entry& e = **current;
    restart(e, interval, repeat, delay, paused);
    if (e.slot + 1 != entries_.size()) moveToEnd(e);
    return e.id;
}

void Scheduler::renew(Entry& e, Callback& cb, double interval, unsigned repeat, double delay,
                      bool paused, std::weak_ptr<void>& guard) {
    // Swapped, not assigned: the old callback's captures are destroyed by
    // the caller once the entry is whole again.
    e.cb.swap(cb);
    e.guard.swap(guard);
    restart(e, interval, repeat, delay, paused);
}

void Scheduler::restart(Entry& e, double interval, unsigned repeat, double delay, bool paused) {
    e.id = nextId_++;
    e.interval = std::max(0.0, interval);
    e.repeat = repeat;
    e.delay = std::max(0.0, delay);
    e.paused = paused;
    e.timesFired = 0;
    e.elapsed = 0;
    e.sinceLastFire = 0;
    e.dead = false;
    e.fresh = false;  // renewed only outside a tick
    e.guarded = true;
}

void Scheduler::moveToEnd(Entry& e) {
    EntryPtr moved = std::move(entries_[e.slot]);
    ++holes_;
    append(std::move(moved));
    if (holes_ * 2 > entries_.size()) compact();
}

Scheduler::Entry** Scheduler::findKeyed(const void* target, const std::string& key) {
    auto it = keyed_.find(target);
    if (it == keyed_.end()) return nullptr;
    for (Entry*& e : it->second) {
        if (e->key == key) return &e;
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::findKeyed(const void* target, const std::string& key) const {
    auto it = keyed_.find(target);
    if (it == keyed_.end()) return nullptr;
    for (const Entry* e : it->second) {
        if (e->key == key) return e;
    }
    return nullptr;
}

void Scheduler::unindex(const Entry& e) {
    if (!e.keyed) return;
    auto it = keyed_.find(e.target);
    if (it == keyed_.end()) return;
    auto& list = it->second;
    // An entry replaced inside a tick is no longer the indexed one.
    auto at = std::find(list.begin(), list.end(), &e);
    if (at == list.end()) return;
    list.erase(at);
    if (list.empty()) keyed_.erase(it);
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
        if (e && e->id == id) e->dead = true;
    }
    purge();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    // Older entries under the key, replaced inside a tick, are dead already.
    if (Entry** e = findKeyed(target, key)) (*e)->dead = true;
    purge();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!target) return;
    for (auto& e : entries_) {
        if (e && e->target == target) e->dead = true;
    }
    purge();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) {
        if (e) e->dead = true;
    }
    purge();
}

bool Scheduler::alive(const Entry& e) const {
    return !e.dead && (!e.guarded || !e.guard.expired());
}

bool Scheduler::isScheduled(TimerId id) const {
    for (const auto& e : entries_) {
        if (e && e->id == id) return alive(*e);
    }
    return false;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const Entry* e = findKeyed(target, key);
    return e && alive(*e);
}

void Scheduler::pauseTarget(const void* target) {
    if (!target) return;
    for (auto& e : entries_) {
        if (e && e->target == target) e->paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    if (!target) return;
    for (auto& e : entries_) {
        if (e && e->target == target) e->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    for (const auto& e : entries_) {
        if (e && e->target == target && alive(*e)) return e->paused;
    }
    return false;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e && alive(*e) ? 1 : 0;
    return n;
}

void Scheduler::purge() {
    // While a tick runs the list is being walked; dead entries go afterwards.
    if (updating_) return;
    // The dead entries are set aside and destroyed once the list is whole
    // again: a callback's captures may reach back into the scheduler as they
    // go. The buffer is taken out and given back, as the tick's buffers are.
    std::vector<EntryPtr> dying;
    dying.swap(dyingBuffer_);
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        EntryPtr& e = entries_[i];
        if (!e) continue;
        if (!alive(*e)) {
            unindex(*e);
            dying.push_back(std::move(e));
            continue;
        }
        e->slot = kept;
        if (kept != i) entries_[kept] = std::move(e);
        ++kept;
    }
    entries_.resize(kept);
    holes_ = 0;
    dying.clear();
    dyingBuffer_.swap(dying);
}

void Scheduler::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]) continue;
        entries_[i]->slot = kept;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    holes_ = 0;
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
    for (auto& e : entries_) {
        if (e) e->fresh = false;
    }

    // Per-frame entries by priority; equal priorities keep their order of
    // adding. The buffers are the scheduler's own and keep their capacity,
    // so a steady frame allocates nothing (std::sort works in place, where
    // a stable sort would take a temporary buffer).
    // Taken out and given back, so a nested update (a callback that runs a
    // frame) gets buffers of its own.
    std::vector<Ranked> frame;
    frame.swap(frameBuffer_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] && entries_[i]->perFrame) frame.push_back({entries_[i], i});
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
        if (!sp) continue;
        Entry& e = *sp;
        if (e.perFrame || e.paused || e.fresh || !alive(e)) continue;
        e.elapsed += dt;
        e.sinceLastFire += dt;
        while (alive(e) && !e.paused) {
            double due = (e.timesFired == 0 && e.delay > 0) ? e.delay : e.interval;
            if (due <= EPS) {
                // Every frame: fires once per tick. An interval below the
                // clock's grain is one too: the catch-up below would find it
                // due again at once, for ever.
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
