#pragma once

#include "map_renderer/map/Timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A value moved from a start to an end along an easing curve over a
// duration, after an optional delay, on the graphics stack's clock. An
// Animation_manager steps it; its callback follows it.
class Animation
{
public:
    class Animation_callback : public std::enable_shared_from_this<Animation_callback>
    {
    public:
        virtual ~Animation_callback() = default;
        // After every step's update.
        virtual void on_step(Animation& animation) = 0;
        // Once, when the animation starts after its delay.
        virtual void on_started(Animation& animation) = 0;
        // Once, when an animation that started ends or is ended.
        virtual void on_finished(Animation& animation) = 0;
    };

    // Queueing policies of the manager.
    static constexpr std::int32_t policy_queue = 0;
    static constexpr std::int32_t policy_replace = 1;
    static constexpr std::int32_t policy_take_over = 2;
    static constexpr std::int32_t policy_supersede = 3;
    static constexpr std::int32_t policy_retarget = 4;

    Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    virtual ~Animation() = default;

    virtual void set_duration(float seconds) { m_duration = seconds; }
    virtual void set_delay(float seconds) { m_delay = seconds; }
    virtual void set_easing(std::int32_t easing) { m_easing = easing; }
    virtual void set_policy(std::int32_t policy) { m_policy = policy; }
    // Moves on from the current value to the other's end.
    virtual void continue_to(const Animation& other) = 0;
    // The value at t seconds after the start; the end value once t passes
    // the duration.
    virtual void update(double t) = 0;

    // Starts (after the delay), updates and finishes by the clock. A
    // duration of 0, negative or NaN ends at the first step with the end.
    void step();
    // Takes over the other's duration, easing and end and restarts the clock.
    void retarget(const Animation& other);
    // Ends it now: finished and interrupted, told when it had started.
    void interrupt();

    float duration() const { return m_duration; }
    float delay() const { return m_delay; }
    std::int32_t easing() const { return m_easing; }
    std::int32_t policy() const { return m_policy; }
    std::int32_t channel() const { return m_channel; }
    void set_channel(std::int32_t channel) { m_channel = channel; }
    bool started() const { return m_started; }
    bool finished() const { return m_finished; }
    bool interrupted() const { return m_interrupted; }
    bool running() const { return m_started && !m_finished && !m_interrupted; }
    const std::shared_ptr<Animation_callback>& callback() const { return m_sp_callback; }
    void set_callback(std::shared_ptr<Animation_callback> callback) { m_sp_callback = std::move(callback); }
    const std::shared_ptr<Animation>& predecessor() const { return m_sp_predecessor; }
    void set_predecessor(std::shared_ptr<Animation> predecessor) { m_sp_predecessor = std::move(predecessor); }
    // Kind-specific numbers; the map's navigation kinds keep a screen
    // anchor (x, y) here.
    std::vector<double> parameters;

protected:
    // Past the duration, or a duration that is no time at all.
    bool past_end(double t) const { return t > m_duration || !(m_duration > 0); }

private:
    std::unique_ptr<Timer> m_clock;
    std::unique_ptr<Timer> m_delay_clock;
    std::int32_t m_policy = policy_queue;
    float m_duration = 0.25f;
    float m_delay = 0;
    std::int32_t m_easing = 2;
    std::int32_t m_channel = 0;
    bool m_started = false;
    bool m_finished = false;
    bool m_interrupted = false;
    std::shared_ptr<Animation_callback> m_sp_callback;
    std::shared_ptr<Animation> m_sp_predecessor;
};

} // namespace Vexa_runtimecore::Map_renderer
