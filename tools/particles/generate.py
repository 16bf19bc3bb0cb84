#!/usr/bin/python3
"""Writes the particle effects (XML property lists) into Resources/res_game/img/.

Usage: tools/particles/generate.py [--out DIR]
Every effect is finite. The candy bursts and the play-screen firework live
inside a piece that is freed one second after it is made, so their emission
time plus the longest particle life stays below one second.
"""
import argparse
import os
from xml.sax.saxutils import escape

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771

# the key order of the usual particle-editor files
KEYS = [
    "angle", "angleVariance", "blendFuncDestination", "blendFuncSource", "duration", "emitterType",
    "finishColorAlpha", "finishColorBlue", "finishColorGreen", "finishColorRed",
    "finishColorVarianceAlpha", "finishColorVarianceBlue", "finishColorVarianceGreen",
    "finishColorVarianceRed", "finishParticleSize", "finishParticleSizeVariance", "gravityx", "gravityy",
    "maxParticles", "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
    "particleLifespan", "particleLifespanVariance", "radialAccelVariance", "radialAcceleration",
    "rotatePerSecond", "rotatePerSecondVariance", "rotationEnd", "rotationEndVariance", "rotationStart",
    "rotationStartVariance", "sourcePositionVariancex", "sourcePositionVariancey", "sourcePositionx",
    "sourcePositiony", "speed", "speedVariance", "startColorAlpha", "startColorBlue", "startColorGreen",
    "startColorRed", "startColorVarianceAlpha", "startColorVarianceBlue", "startColorVarianceGreen",
    "startColorVarianceRed", "startParticleSize", "startParticleSizeVariance", "tangentialAccelVariance",
    "tangentialAcceleration", "textureFileName",
]

INTEGER_KEYS = {"blendFuncDestination", "blendFuncSource", "emitterType", "maxParticles"}


def base():
    d = {k: 0.0 for k in KEYS}
    d.update(angle=90.0, angleVariance=180.0, blendFuncSource=GL_SRC_ALPHA,
             blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA, emitterType=0, textureFileName="particle_spark.png")
    return d


def colour(d, prefix, rgba, var=(0, 0, 0, 0)):
    for c, v, vv in zip(("Red", "Green", "Blue", "Alpha"), rgba, var):
        d[f"{prefix}Color{c}"] = v
        d[f"{prefix}ColorVariance{c}"] = vv


def candy_burst(rgb):
    """A quick pop of candy-coloured sparks and a few stars."""
    d = base()
    d.update(maxParticles=36, duration=0.12, emissionRate=300.0, particleLifespan=0.5,
             particleLifespanVariance=0.15, speed=210.0, speedVariance=90.0, gravityy=-520.0,
             startParticleSize=30.0, startParticleSizeVariance=12.0, finishParticleSize=6.0,
             finishParticleSizeVariance=4.0, sourcePositionVariancex=12.0, sourcePositionVariancey=12.0,
             rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=360.0,
             textureFileName="particle_star.png")
    colour(d, "start", (*rgb, 1.0), (0.08, 0.08, 0.08, 0.0))
    colour(d, "finish", (min(1, rgb[0] + 0.2), min(1, rgb[1] + 0.2), min(1, rgb[2] + 0.2), 0.0))
    return d


def firework(count, duration, life, life_var, speed, gravity, radial, size, additive,
             start_rgb, start_var, finish_rgb, finish_var):
    """A round burst: every spark leaves at nearly the same speed, so it opens as a ring."""
    d = base()
    d.update(maxParticles=count, duration=duration, emissionRate=count / duration * 1.1,
             particleLifespan=life, particleLifespanVariance=life_var, speed=speed,
             speedVariance=speed * 0.15, angleVariance=180.0, gravityy=-gravity,
             radialAcceleration=-radial, radialAccelVariance=radial * 0.3,
             startParticleSize=size, startParticleSizeVariance=size * 0.4, finishParticleSize=4.0,
             finishParticleSizeVariance=2.0, textureFileName="particle_spark.png",
             blendFuncDestination=GL_ONE if additive else GL_ONE_MINUS_SRC_ALPHA)
    colour(d, "start", (*start_rgb, 1.0), (*start_var, 0.0))
    colour(d, "finish", (*finish_rgb, 0.0), (*finish_var, 0.0))
    return d


def play_firework():
    """Above the board; normal blending so it shows on the light sky."""
    return firework(110, 0.06, 0.68, 0.14, 230.0, 160.0, 140.0, 26.0, False,
                    (1.0, 0.55, 0.75), (0.0, 0.45, 0.25), (1.0, 0.9, 0.4), (0.0, 0.1, 0.3))


def menu_firework():
    """The main menu's firework: slower and glowing, in the twilight sky."""
    return firework(160, 0.08, 1.3, 0.35, 170.0, 70.0, 40.0, 22.0, True,
                    (1.0, 0.6, 0.45), (0.0, 0.4, 0.55), (0.9, 0.5, 1.0), (0.1, 0.4, 0.0))


def plist(d):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in sorted(d, key=str.lower):
        v = d[k]
        lines.append(f"\t<key>{k}</key>")
        if isinstance(v, str):
            lines.append(f"\t<string>{escape(v)}</string>")
        elif k in INTEGER_KEYS:
            lines.append(f"\t<integer>{int(v)}</integer>")
        else:
            lines.append(f"\t<real>{float(v):g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


CANDY_RGB = {
    1: (1.0, 0.23, 0.36),
    2: (1.0, 0.69, 0.0),
    3: (0.3, 0.85, 0.39),
    4: (0.23, 0.63, 1.0),
    5: (0.71, 0.36, 1.0),
}


def effects():
    out = {f"burst_candy_{k}.plist": candy_burst(rgb) for k, rgb in CANDY_RGB.items()}
    out["firework_play.plist"] = play_firework()
    out["Particle_YanHua.plist"] = menu_firework()
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", "..", "Resources", "res_game", "img"))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=root)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, d in effects().items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(plist(d))
        last = d["duration"] + d["particleLifespan"] + d["particleLifespanVariance"]
        print(f"{name}: {int(d['maxParticles'])} particles, over after {last:.2f} s")


if __name__ == "__main__":
    main()
