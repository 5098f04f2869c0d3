// The family host's service: its accounts' data, the user-name test, the anonymous "stub" accounts and their move to a
// real account, the app reports, each profile's learning path, and a video's subtitles. Written from the wire that
// the family host must speak: a path's ids are single segments, percent-decoded.
import { randomInt, randomUUID } from 'node:crypto';

import { HttpError, PlainText, Redirect } from './standin.js';

export const familyApi = '/family/v1';
const stubPrefix = 'stub_user_';
const stubBody = /^\{'password':'([^']{8,64})','primary_usage':'(\w+)','primary_usage_type':'(\w+)'\}$/;
const subtitleLanguages = ['en', 'fr', 'de'];

function requireJson(request) {
    const type = request.headers['content-type'] ?? '';
    if (!/^application\/json(;|$)/i.test(type)) throw new HttpError(415, 'the body must be application/json');
}

/// The account as the family service describes it.
export function userRecord(user) {
    return {
        uuid: user.id,
        name: user.name ?? user.username,
        username: user.username,
        countryCode: user.countryCode ?? null,
        primaryUsage: user.primaryUsage ?? 'social',
        email: user.email ?? null,
        avatar: user.avatar ?? null,
    };
}

/// `stubAccountCode({accountId, clientId, redirectUri, codeChallenge})` gives an authorization code of the new
/// account; `familyClient` is the family host's registration, `nativeRedirect` the redirect it registered.
export function addFamilyRoutes(standIn, { stubAccountCode, familyClient, nativeRedirect }) {
    const { fixtures } = standIn;
    const reports = [];
    const learningPaths = new Map();
    const origin = (request) => `http://${request.headers.host}`;

    /// The caller, and no one else.
    function ownAccount(user, id) {
        if (user.sub !== id) throw new HttpError(403, 'this is another account');
        const found = fixtures.user(id);
        if (!found) throw new HttpError(404, 'there is no such account');
        return found;
    }

    standIn.route('GET', `${familyApi}/authenticate`, {}, ({ user }) => {
        const found = fixtures.user(user.sub);
        if (!found) throw new HttpError(404, 'there is no such account');
        return { access_token: null, expires: user.exp * 1000, user: userRecord(found) };
    });

    standIn.route('GET', `${familyApi}/users/{id}/data`, {}, ({ user, params }) =>
        ({ user: userRecord(ownAccount(user, params.id)) }));

    standIn.route('GET', `${familyApi}/username-available`, { auth: 'none' }, ({ request }) => {
        const name = request.headers['x-brimlo-user-identifier'];
        if (!name?.trim()) throw new HttpError(400, 'X-Brimlo-User-Identifier names no user');
        return { isUsernameAvailable: !fixtures.userNamed(name) };
    });

    // A new anonymous account. The request is the first half of a sign-in with PKCE; its code comes back in the
    // answer, in place of a redirect. The body is the single-quoted text that the family host has always sent.
    standIn.route('POST', `${familyApi}/users/stub`, { auth: 'none', rawBody: true }, async ({ request, url }) => {
        const query = url.searchParams;
        const expected = { client_id: familyClient, response_type: 'code', code_challenge_method: 'S256' };
        for (const [name, value] of Object.entries(expected))
            if (query.get(name) !== value) throw new HttpError(400, `"${name}" must be "${value}"`);
        const redirect = query.get('redirect_uri') ?? '';
        if (redirect !== nativeRedirect) throw new HttpError(400, 'redirect_uri is not the registered one');
        if (!(query.get('scope') ?? '').split(' ').includes('openid')) throw new HttpError(400, 'scope lacks openid');
        if (!/^\d+$/.test(query.get('state') ?? '')) throw new HttpError(400, 'state must be a number');
        const challenge = query.get('code_challenge') ?? '';
        if (!/^[\w-]{43}$/.test(challenge)) throw new HttpError(400, 'code_challenge is no S256 challenge');
        requireJson(request);
        const match = stubBody.exec(request.rawBody?.toString('utf8') ?? '');
        if (!match) throw new HttpError(400, 'the body is not the stub account\'s');
        const [, password, primaryUsage] = match;
        let username;
        do username = `${stubPrefix}${randomInt(1e9, 1e10)}`; while (fixtures.userNamed(username));
        const account = fixtures.addUser({ id: randomUUID(), username, password, primaryUsage, stub: true });
        const code = await stubAccountCode({ accountId: account.id, clientId: familyClient, redirectUri: redirect,
                                             codeChallenge: challenge });
        return { access_token: code, expires: Date.now() + 60_000, user: userRecord(account) };
    });

    standIn.route('POST', `${familyApi}/users/stub/{id}/migrate`, {}, ({ user, params, url }) => {
        const source = ownAccount(user, params.id);
        if (!source.stub) throw new HttpError(400, 'only a stub account moves');
        const destination = fixtures.user(url.searchParams.get('destUserId') ?? '');
        if (!destination || destination.stub) throw new HttpError(404, 'there is no such real account');
        source.migratedTo = destination.id;
    });

    standIn.route('POST', `${familyApi}/users/{id}/family/{profile}/report/{app}`, {},
                  ({ request, user, params, body }) => {
                      ownAccount(user, params.id);
                      requireJson(request);
                      if (typeof body !== 'object' || body === null) throw new HttpError(400, 'the report is no object');
                      const lastUpdated = Date.now();
                      reports.push({ user: params.id, profile: params.profile, app: params.app, report: body });
                      return { lastUpdated };
                  });

    const pathKey = ({ id, profile, app }) => JSON.stringify([id, profile, app]);
    standIn.route('GET', `${familyApi}/users/{id}/family/{profile}/storage/{app}/LEARNING_PATH`, {},
                  ({ user, params }) => {
                      ownAccount(user, params.id);
                      const stored = learningPaths.get(pathKey(params));
                      if (!stored) throw new HttpError(404, 'nothing is stored for this profile and app');
                      return stored;
                  });

    standIn.route('PUT', `${familyApi}/users/{id}/family/{profile}/storage/{app}`, {}, ({ request, user, params, body }) => {
        ownAccount(user, params.id);
        requireJson(request);
        if (body?.type !== 'LEARNING_PATH') throw new HttpError(400, 'the record is no learning path');
        if (!Number.isInteger(body.lastPlayTime)) throw new HttpError(400, 'lastPlayTime must be a whole number');
        learningPaths.set(pathKey(params), body);
    });

    // A video's stream: its link sends the player on to the master playlist, which names a subtitles playlist for
    // each language, whose one cue file lies beside it.
    standIn.route('GET', `${familyApi}/videos/{video}`, { auth: 'none' }, ({ request, params }) =>
        new Redirect(`${origin(request)}${familyApi}/videos/${encodeURIComponent(params.video)}/master.m3u8`));

    standIn.route('GET', `${familyApi}/videos/{video}/master.m3u8`, { auth: 'none' }, ({ request, params }) => {
        const base = `${origin(request)}${familyApi}/videos/${encodeURIComponent(params.video)}`;
        const media = subtitleLanguages.map((language) =>
            `#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID="subs",NAME="${language}",LANGUAGE="${language}",` +
            `URI="${base}/subs/${language}/index.m3u8"`);
        return new PlainText(['#EXTM3U', ...media, '#EXT-X-STREAM-INF:BANDWIDTH=800000,SUBTITLES="subs"',
                              `${base}/video.m3u8`, ''].join('\n'));
    });

    standIn.route('GET', `${familyApi}/videos/{video}/subs/{language}/index.m3u8`, { auth: 'none' }, ({ params }) => {
        if (!subtitleLanguages.includes(params.language)) throw new HttpError(404, 'no subtitles in this language');
        return new PlainText(`#EXTM3U\r\n#EXT-X-TARGETDURATION:7\r\n#EXTINF:7.0,\r\n../texttrack/${params.language}.vtt` +
                             '\r\n#EXT-X-ENDLIST\r\n');
    });

    standIn.route('GET', `${familyApi}/videos/{video}/subs/texttrack/{file}`, { auth: 'none' }, ({ params }) => {
        const language = /^(\w+)\.vtt$/.exec(params.file)?.[1];
        if (!subtitleLanguages.includes(language)) throw new HttpError(404, 'no such cue file');
        return new PlainText(`WEBVTT\n\n00:00.000 --> 00:03.500\n[${language}] ${params.video}, first line\n`);
    });

    return { reports, learningPaths };
}
