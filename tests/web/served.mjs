// The site served as `scripts/web` serves it (scripts/web_serve.py: the
// precompressed copies with their Content-Encoding), for the figures and the
// tests that measure what a player downloads. On a free port of 127.0.0.1,
// started and stopped by the caller.
import {spawn} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const SERVER = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../scripts/web_serve.py');

// `args` go to the server after the site and port (say ['--service', URL]).
export async function serveAsScriptsWeb(site, args = []) {
  const child = spawn('python3', [SERVER, site, '0', ...args], {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`the site's server ended (${code}): ${out}`)));
  });
  return {
    url,
    close: () => new Promise((r) => {
      if (child.exitCode !== null) return r();
      child.once('exit', r);
      child.kill();
    }),
  };
}
