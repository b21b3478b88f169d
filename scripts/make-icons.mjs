#!/usr/bin/env node
// Makes the game's icons from its own pictures: the first battle's launch drawn by the game
// (through --screenshot, at twice the phone's size), the player's island cut out of it and scaled
// down to every size the desktop, the browser and phones ask for. Writes App/Icons:
//   skysalvo-N.png           rounded square with clear corners (desktop menus, tabs, the window)
//   skysalvo-maskable-N.png  the same picture to the edges, for phones that cut their own shape
//
//   scripts/make-icons.mjs [PROGRAM]    (default build/default/App/skysalvo)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';
import { readPng } from '../Tests/web/png.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const program = resolve(process.argv[2] ?? join(root, 'build/default/App/skysalvo'));
const out = join(root, 'App/Icons');
const sizes = [16, 24, 32, 48, 64, 128, 180, 192, 256, 512];
const maskableSizes = [192, 512];
const scale = 2; // drawn at 1440 x 2560, so the 512 icon comes from more pixels than it has
// A moment after the first rocket leaves the launcher (frames at 30 a second), and the square of
// the player's island that holds a headquarters, the launcher and the rocket (in 720 x 1280 pixels
// from the top).
const afterLaunch = 6;
const crop = { x: 262, y: 622, size: 340 };

// The first round's script, its pointer at twice the size, as the window is.
function scaledScript(file) {
  return readFileSync(file, 'utf8').split('\n').map((line) => {
    const parts = line.replace(/#.*/, '').trim().split(/\s+/);
    if (parts.length < 4 || !['down', 'move', 'up'].includes(parts[1])) return line;
    parts[2] = String(Number(parts[2]) * scale);
    parts[3] = String(Number(parts[3]) * scale);
    return parts.join(' ');
  }).join('\n');
}

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}
function writePng(file, { width, height, rgba }) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'ascii');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8; // bits per channel
  ihdr[9] = 6; // RGBA
  const raw = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; y++) rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  writeFileSync(file, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]));
}

// Each icon pixel is the mean of the picture's pixels under it (with partial edges weighted), so
// small icons stay smooth rather than sparkle.
function resample(image, x0, y0, side, size) {
  const rgba = Buffer.alloc(size * size * 4), step = side / size;
  for (let y = 0; y < size; y++)
    for (let x = 0; x < size; x++) {
      const sum = [0, 0, 0, 0];
      let weight = 0;
      const left = x0 + x * step, top = y0 + y * step;
      for (let sy = Math.floor(top); sy < Math.ceil(top + step); sy++)
        for (let sx = Math.floor(left); sx < Math.ceil(left + step); sx++) {
          const w = (Math.min(sx + 1, left + step) - Math.max(sx, left)) * (Math.min(sy + 1, top + step) - Math.max(sy, top));
          const at = (sy * image.width + sx) * 4;
          for (let k = 0; k < 4; k++) sum[k] += image.rgba[at + k] * w;
          weight += w;
        }
      for (let k = 0; k < 4; k++) rgba[(y * size + x) * 4 + k] = Math.round(sum[k] / weight);
    }
  return { width: size, height: size, rgba };
}

// Clear corners of a rounded square, anti-aliased over one pixel.
function rounded(icon) {
  const size = icon.width, radius = size * 0.2;
  for (let y = 0; y < size; y++)
    for (let x = 0; x < size; x++) {
      const dx = Math.max(radius - (x + 0.5), x + 0.5 - (size - radius), 0);
      const dy = Math.max(radius - (y + 0.5), y + 0.5 - (size - radius), 0);
      const cover = Math.min(1, Math.max(0, radius - Math.hypot(dx, dy) + 0.5));
      icon.rgba[(y * size + x) * 4 + 3] = Math.round(icon.rgba[(y * size + x) * 4 + 3] * cover);
    }
  return icon;
}

// The first frame count whose headless run (the same seed, script and clock as the picture) has
// logged the player's launch: the game's timings may change, the picture follows them.
function launchFrame(input, data) {
  const launched = (frames) => execFileSync(program, ['--headless', '--seed', '1', '--frames', String(frames),
    '--input', input, '--data-dir', data], { encoding: 'utf8', maxBuffer: 1 << 26 }).includes('Rocket: player launched');
  let low = 0, high = 3000;
  if (!launched(high)) throw new Error(`no launch within ${high} frames of Tests/data/first-round.input`);
  while (high - low > 1) {
    const middle = (low + high) >> 1;
    if (launched(middle)) high = middle;
    else low = middle;
  }
  return high;
}

const work = mkdtempSync(join(tmpdir(), 'skysalvo-icons-'));
try {
  const script = join(work, 'launch.input'), shot = join(work, 'launch.png');
  writeFileSync(script, scaledScript(join(root, 'Tests/data/first-round.input')));
  const frame = launchFrame(join(root, 'Tests/data/first-round.input'), join(work, 'data')) + afterLaunch;
  execFileSync(program, ['--screenshot', shot, '--size', `${720 * scale}x${1280 * scale}`, '--seed', '1',
    '--frames', String(frame), '--input', script, '--data-dir', join(work, 'data'), '--mute'],
  { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER ?? 'offscreen' } });
  const picture = readPng(readFileSync(shot));
  const [x, y, side] = [crop.x * scale, crop.y * scale, crop.size * scale];
  for (const size of sizes) writePng(join(out, `skysalvo-${size}.png`), rounded(resample(picture, x, y, side, size)));
  // Phones keep the middle four fifths and cut their shape from the rest: a wider cut fills it.
  const margin = side / 8;
  for (const size of maskableSizes)
    writePng(join(out, `skysalvo-maskable-${size}.png`), resample(picture, x - margin, y - margin, side + 2 * margin, size));
  console.log(`make-icons: wrote ${sizes.length + maskableSizes.length} icons to ${out}`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
