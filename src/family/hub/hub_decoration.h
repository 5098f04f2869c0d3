#pragma once

namespace Family::Hub {

/// How an island of the apps hub follows its place on the carousel: it tilts like a spot on a turning planet, and its
/// logo and play button shrink and sink as it leaves the middle. `x` is the place's distance from the middle, in world
/// units of a hundred screen units.
struct RadialCarouselItem {
    float logoYMovement = 400;
    float logoScaleOverDistanceRatio = 2;
    float playButtonScaleOverDistanceRatio = 2;
    float itemXPosToAngleRatio = 1.3f;

    struct Pose {
        /// Degrees about z, anticlockwise.
        float rotation;
        /// Shares of the logo's and the play button's own scales.
        float logoScale;
        float playButtonScale;
        /// How far the logo sinks below its own place, in screen units.
        float logoDrop;
    };
    /// `referenceWidth` and `canvasWidth` are the canvas's designed and actual widths.
    Pose Step(float x, float referenceWidth, float canvasWidth) const;
};

/// A cloud that drifts across the hub, against the carousel's scrolling, and comes round again.
struct LinearCloud {
    float offscreenX = 2048;
    float idleMovementSpeed = 1;
    float scrollVelocityRatio = 0.02f;
    float x = 0;

    void Step(float deltaTime, float carouselVelocityX);
};

/// A cloud that circles the planet, pushed back by the carousel's scrolling, and wraps within its arc.
struct RadialCloud {
    float offscreenAngle = 18;
    float angularSpeed = 1;
    float lerpSpeed = 1;
    float scrollVelocityRatio = 0.02f;
    /// Degrees about z.
    float angle = 0;

    void Step(float deltaTime, float carouselVelocityX);
};

/// A star that twinkles: its alpha moves towards a target that it draws again every one to four seconds.
struct SmallStar {
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float alpha = 0;
    float targetAlpha = 0;
    float incrementSpeed = 0.1f;
    float untilNextTwinkle = 0;

    void InitialRandomization();
    void RandomizeTwinkling();
    void Step(float deltaTime);
};

} // namespace Family::Hub
