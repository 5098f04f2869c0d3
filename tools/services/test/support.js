// Drives the services as the hosts do, over plain HTTP: the authorization request with PKCE, the sign-in pages
// followed like a browser that keeps cookies, and the token requests as form posts.
import { spawn } from 'node:child_process';
import { createHash, randomInt } from 'node:crypto';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const servicesScript = join(dirname(fileURLToPath(import.meta.url)), '..', 'services.js');
const verifierAlphabet = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.~';

/// The settings of the services that the test fixture started, or of a run of our own when there is none.
export async function servicesSettings() {
    const file = process.env.GLIMMERAX_SERVICES;
    if (file) return JSON.parse(readFileSync(file, 'utf8'));
    const { settings } = await startServices();
    return settings;
}

/// Starts a run of the services that ends with the test process.
export async function startServices(extraArguments = []) {
    const file = join(mkdtempSync(join(tmpdir(), 'services-')), 'settings.json');
    const child = spawn(process.execPath, [servicesScript, '--settings', file, ...extraArguments],
                        { stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (chunk) => { errors += chunk; });
    // It must not keep the test process alive, and it ends with it.
    child.unref();
    child.stderr.unref();
    process.once('exit', () => child.kill());
    for (let waited = 0; waited < 300; ++waited) {
        try {
            return { child, settings: JSON.parse(readFileSync(file, 'utf8')) };
        } catch {}
        if (child.exitCode !== null) throw new Error(`the services stopped: ${errors}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error('the services did not start');
}

export function pkcePair() {
    const verifier = Array.from({ length: 43 }, () => verifierAlphabet[randomInt(verifierAlphabet.length)]).join('');
    return { verifier, challenge: createHash('sha256').update(verifier, 'ascii').digest('base64url') };
}

/// The authorization address as the hosts build it: nothing escaped but the scopes.
export function authorizationUrl(settings, host, { challenge, state, redirectUri }) {
    const { clientId, scopes } = settings[host];
    return `${settings.authorizationServer.authorizationEndpoint}?response_type=code&client_id=${clientId}` +
        `&code_challenge=${challenge}&code_challenge_method=S256&state=${state}&redirect_uri=${redirectUri}` +
        `&scope=${encodeURIComponent(scopes.join(' '))}`;
}

/// Each Set-Cookie header apart. Debian 12's Node.js fetches with an undici that joins them with commas, which dates
/// hold too: a comma starts the next cookie only where a name and "=" follow.
function setCookies(headers) {
    if (headers.getSetCookie) return headers.getSetCookie();
    return (headers.get('set-cookie') ?? '').split(/,\s*(?=[^;,=\s]+=)/).filter(Boolean);
}

/// Follows pages and redirects as a browser would, keeping cookies, and stops at the app's redirect.
export class PlainBrowser {
    cookies = new Map();

    async request(url, { form, method = form ? 'POST' : 'GET' } = {}) {
        const headers = { cookie: [...this.cookies].map(([name, value]) => `${name}=${value}`).join('; ') };
        if (form) headers['content-type'] = 'application/x-www-form-urlencoded';
        const body = form && new URLSearchParams(form);
        const response = await fetch(url, { method, headers, redirect: 'manual', body });
        for (const cookie of setCookies(response.headers)) {
            const [pair] = cookie.split(';');
            const split = pair.indexOf('=');
            this.cookies.set(pair.slice(0, split), pair.slice(split + 1));
        }
        return response;
    }

    /// Goes on from `url` through redirects. Ends at the first page, or at an address that starts with `stopAt`.
    async follow(url, options, stopAt) {
        let response = await this.request(url, options);
        let at = url;
        while (response.status >= 300 && response.status < 400) {
            at = new URL(response.headers.get('location'), at).href;
            if (stopAt && at.startsWith(stopAt)) return { redirect: new URL(at) };
            response = await this.request(at);
        }
        return { response, at, page: await response.text() };
    }
}

/// Where the page's form posts to.
export function formAction(page, base) {
    const action = /<form[^>]* method="post" action="([^"]+)"/.exec(page)[1];
    return new URL(action.replaceAll('&#38;', '&'), base).href;
}

/// Signs a user in (or makes the account first) for a host, and gives what came back to the redirect. Without
/// PKCE, the request is the older form that asks for consent and sends no state.
export async function signIn(settings, host, { username, password, signUp = false, withoutPkce = false,
                                              redirectUri = 'http://127.0.0.1:41234/oauth/callback', query = '' }) {
    const { verifier, challenge } = withoutPkce ? {} : pkcePair();
    const state = withoutPkce ? undefined : String(randomInt(2147483647));
    const browser = new PlainBrowser();
    let { page, at } = await browser.follow(withoutPkce
        ? `${settings.authorizationServer.authorizationEndpoint}?response_type=code&scope=public` +
          `&redirect_uri=${redirectUri}&client_id=${settings[host].clientId}&access_type=offline&prompt=consent`
        : authorizationUrl(settings, host, { challenge, state, redirectUri }) + query);
    if (signUp) {
        const link = /<a id="sign-up" href="([^"]+)"/.exec(page)[1];
        ({ page, at } = await browser.follow(new URL(link, at).href));
    }
    const result = await browser.follow(formAction(page, at), { form: { username, password } }, redirectUri);
    if (!result.redirect)
        throw new Error(`the sign-in did not end at the app: ${result.response.status} ${result.page}`);
    return { browser, code: result.redirect.searchParams.get('code'), state: result.redirect.searchParams.get('state'),
             sentState: state, verifier, redirectUri };
}

export async function postForm(url, fields) {
    const response = await fetch(url, {
        method: 'POST',
        headers: { accept: 'application/json', 'content-type': 'application/x-www-form-urlencoded' },
        body: new URLSearchParams(fields),
    });
    const text = await response.text();
    return { status: response.status, body: text ? JSON.parse(text) : undefined };
}

/// The code exchange with its fields in the hosts' order; the secret only when the host has one.
export function exchangeCode(settings, host, { code, redirectUri, verifier }) {
    const { clientId, clientSecret } = settings[host];
    return postForm(settings.authorizationServer.tokenEndpoint, {
        grant_type: 'authorization_code', code, redirect_uri: redirectUri, client_id: clientId,
        ...(clientSecret ? { client_secret: clientSecret } : {}), ...(verifier ? { code_verifier: verifier } : {}),
    });
}

export function refresh(settings, host, refreshToken) {
    const { clientId, clientSecret } = settings[host];
    return postForm(settings.authorizationServer.tokenEndpoint, {
        grant_type: 'refresh_token', refresh_token: refreshToken, client_id: clientId,
        ...(clientSecret ? { client_secret: clientSecret } : {}),
    });
}

export async function health(settings, accessToken) {
    const response = await fetch(`${settings.backendUrl}/health`, {
        headers: accessToken === undefined ? {} : { authorization: `Bearer ${accessToken}` },
    });
    return { status: response.status, body: await response.json() };
}

export function claimsOf(jwt) {
    return JSON.parse(Buffer.from(jwt.split('.')[1], 'base64url').toString('utf8'));
}

export async function control(settings, method, path, body) {
    const response = await fetch(`${settings.backendUrl}/control${path}`, {
        method, headers: body ? { 'content-type': 'application/json' } : {}, body: body && JSON.stringify(body),
    });
    const text = await response.text();
    return { status: response.status, body: text ? JSON.parse(text) : undefined };
}
