// Reads and compares PNG pictures (8-bit RGB or RGBA, not interlaced: what
// the kit's captures and Chromium's screenshots are), with Node's zlib.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

function readPng(file) {
  const buf = fs.readFileSync(file);
  let pos = 8;
  let width = 0, height = 0, colourType = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error(file + ': only 8-bit, non-interlaced PNGs');
      colourType = data[9];
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const bpp = colourType === 6 ? 4 : colourType === 2 ? 3 : 0;
  if (!bpp) throw new Error(file + ': colour type ' + colourType);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const rgb = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let p;
      switch (filter) {
        case 0: p = 0; break;
        case 1: p = a; break;
        case 2: p = b; break;
        case 3: p = (a + b) >> 1; break;
        case 4: {
          const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
          p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: throw new Error(file + ': bad filter ' + filter);
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++)
      line.copy(rgb, (y * width + x) * 3, x * bpp, x * bpp + 3);
    prev = line;
  }
  return { width, height, rgb };
}

// Takes every k-th pixel from (x0, y0): undoes a whole-factor enlargement.
function shrink(img, x0, y0, k, width, height) {
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++)
      img.rgb.copy(rgb, (y * width + x) * 3, ((y0 + y * k + (k >> 1)) * img.width + x0 + x * k + (k >> 1)) * 3,
        ((y0 + y * k + (k >> 1)) * img.width + x0 + x * k + (k >> 1)) * 3 + 3);
  return { width, height, rgb };
}

// Number of pixels that differ by more than tolerance in some channel, the
// box around them, how many more differ by tolerance or less, and the
// largest difference in any channel.
function diff(a, b, tolerance = 0) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('sizes differ');
  let count = 0, near = 0, max = 0, x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (let y = 0; y < a.height; y++)
    for (let x = 0; x < a.width; x++) {
      const i = (y * a.width + x) * 3;
      const d = Math.max(Math.abs(a.rgb[i] - b.rgb[i]), Math.abs(a.rgb[i + 1] - b.rgb[i + 1]),
        Math.abs(a.rgb[i + 2] - b.rgb[i + 2]));
      max = Math.max(max, d);
      if (d > tolerance) {
        count++;
        x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
      } else if (d > 0) {
        near++;
      }
    }
  return { count, near, max, box: count ? [x0, y0, x1, y1] : null };
}

module.exports = { readPng, shrink, diff };

// node png.js A.png B.png [TOLERANCE]: prints how the pictures differ;
// exit 1 if any pixel differs by more than TOLERANCE (default 0) in a channel.
if (require.main === module) {
  const tolerance = Number(process.argv[4] || 0);
  const d = diff(readPng(process.argv[2]), readPng(process.argv[3]), tolerance);
  console.log(`${d.count} pixels differ by more than ${tolerance}` + (d.box ? ' in ' + d.box.join(',') : '') +
    `, ${d.near} by ${tolerance} or less (largest difference ${d.max})`);
  process.exit(d.count ? 1 : 0);
}
