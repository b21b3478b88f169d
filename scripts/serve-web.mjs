#!/usr/bin/env node
// Serves the browser build on this machine only: node scripts/serve-web.mjs [DIR] [PORT]
// (defaults build/web/site and 8080; port 0 takes any free one). Any static web server does the
// same; this one exists so nothing else needs installing.
import { createServer } from 'node:http';
import { statSync } from 'node:fs';
import { open } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A file may vanish or change between any two steps, so everything is read through one open
// handle and every failure answers the request instead of ending the server.
async function answer(root, request, response) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  const file = resolve(join(root, path.endsWith('/') ? path + 'index.html' : path));
  let handle = null;
  let size = -1;
  try {
    if (file.startsWith(root + sep)) {
      handle = await open(file, 'r');
      const info = await handle.stat();
      if (info.isFile()) size = info.size;
    }
  } catch {}
  if (size < 0 || (request.method !== 'GET' && request.method !== 'HEAD')) {
    await handle?.close().catch(() => {});
    fail(response, size < 0 ? 404 : 405);
    return;
  }
  response.writeHead(200, {
    'Content-Type': types[extname(file)] ?? 'application/octet-stream',
    'Content-Length': size, 'Cache-Control': 'no-cache',
  });
  if (request.method === 'HEAD' || size === 0) {
    await handle.close().catch(() => {});
    response.end();
    return;
  }
  const stream = handle.createReadStream({ start: 0, end: size - 1 });
  let sent = 0;
  stream.on('data', (chunk) => { sent += chunk.length; });
  stream.on('error', () => response.destroy());
  response.on('close', () => stream.destroy());
  // A file cut short while it is sent must not pass for a whole one.
  stream.on('end', () => { if (sent < size) response.destroy(); });
  stream.pipe(response);
}

function fail(response, status) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  const text = { 400: 'bad request\n', 404: 'not found\n', 405: 'method not allowed\n' }[status] ?? 'server error\n';
  response.writeHead(status, { 'Content-Type': 'text/plain' }).end(text);
}

export function serve(dir, port = 8080, host = '127.0.0.1') {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => fail(response, 500));
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] ?? 'build/web/site';
  const port = Number(process.argv[3] ?? 8080);
  try {
    statSync(join(dir, 'index.html'));
  } catch {
    console.error(`serve-web: ${dir}/index.html not found; build it with scripts/build-web`);
    process.exit(2);
  }
  serve(dir, port).then(
    (server) => console.log(`Skysalvo: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`),
    (error) => { console.error(`serve-web: cannot listen on port ${port}: ${error.message}`); process.exit(1); });
}
