#!/usr/bin/env node
// The page's web server under files that vanish and change while they are served: every request
// gets a whole file or an error status, and the server keeps answering.
//   node Tests/web/serve-test.mjs
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const { serve } = await import(join(root, 'scripts/serve-web.mjs'));
const site = mkdtempSync(join(tmpdir(), 'skysalvo-serve-'));
const versions = ['a'.repeat(300000), 'b'.repeat(200000)];
writeFileSync(join(site, 'index.html'), 'page\n');
writeFileSync(join(site, 'index.wasm'), versions[0]);

// Another process swaps the file for a new one, or removes it, as fast as it can.
const churn = spawn(process.execPath, ['-e', `
  const fs = require('fs'); const path = require('path');
  const file = path.join(${JSON.stringify(site)}, 'index.wasm');
  const versions = ${JSON.stringify(versions.map((v) => [v[0], v.length]))};
  for (let i = 0; ; i++) {
    if (i % 50 === 0) { try { process.kill(${process.pid}, 0); } catch { process.exit(0); } }
    const [c, n] = versions[i % 2];
    if (i % 3 === 0) { try { fs.unlinkSync(file); } catch {} }
    fs.writeFileSync(file + '.new', c.repeat(n));
    fs.renameSync(file + '.new', file);
  }`], { stdio: 'ignore' });

const server = await serve(site, 0);
const base = `http://127.0.0.1:${server.address().port}`;
let failures = 0;
let whole = 0;
let missing = 0;
try {
  for (let i = 0; i < 400; i++) {
    let response;
    try {
      response = await fetch(`${base}/index.wasm`);
    } catch (error) {
      continue; // a connection cut mid-file is an honest failure; the server must live on
    }
    if (response.status === 404 || response.status === 500) {
      missing++;
      await response.arrayBuffer();
      continue;
    }
    let body = '';
    try {
      body = await response.text();
    } catch {
      continue;
    }
    if (response.status === 200 && versions.includes(body)) whole++;
    else {
      failures++;
      console.error(`request ${i}: status ${response.status}, ${body.length} bytes that are no whole version`);
    }
  }
  const page = await fetch(`${base}/index.html`);
  if (page.status !== 200 || (await page.text()) !== 'page\n') {
    failures++;
    console.error('the server stopped answering');
  }
} finally {
  churn.kill();
  server.close();
  rmSync(site, { recursive: true, force: true });
}
console.log(`${whole} whole files, ${missing} error statuses, ${failures} failures`);
if (whole === 0) console.error('no request was answered with a whole file');
process.exit(failures === 0 && whole > 0 ? 0 : 1);
