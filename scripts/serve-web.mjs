#!/usr/bin/env node
// Serves the browser build on this machine only: node scripts/serve-web.mjs [DIR] [PORT]
// (defaults build/web/site and 8080; port 0 takes any free one). Any static web server does the
// same; this one exists so nothing else needs installing.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

export function serve(dir, port = 8080, host = '127.0.0.1') {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = resolve(join(root, path.endsWith('/') ? path + 'index.html' : path));
    let size = -1;
    try {
      if (file.startsWith(root + sep) && statSync(file).isFile()) size = statSync(file).size;
    } catch {}
    if (size < 0 || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(size < 0 ? 404 : 405, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Content-Length': size, 'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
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
